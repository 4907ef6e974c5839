/*
 * Builds small room lists and checks how the record list numbers, finds, removes and reorders
 * them. Rooms appends records with the given numbers and consecutive RecNo values, then calls
 * Reindex. Nos and RecNos read back the list order and the positions, so a test can compare both
 * as whole vectors. The tests keep the two apart: No identifies a record for Find and
 * DeleteRecord, while RecNo is its one-based place in the list.
 */
#include "data/record_list.h"

#include <gtest/gtest.h>

#include "data/record_defaults.h"

namespace tabloria {
namespace {

RoomList Rooms(std::initializer_list<int> nos) {
  RoomList list;
  for (int no : nos) {
    RoomType r;
    InitRecord(r);
    // Both numbers are set after InitRecord, so whatever it fills in cannot overwrite them.
    r.No = no;
    r.RecNo = static_cast<int>(list.items.size()) + 1;
    list.AppendRecord(r);
  }
  list.Reindex();
  return list;
}

std::vector<int> Nos(const RoomList& list) {
  std::vector<int> v;
  for (const RoomType& r : list.items) v.push_back(r.No);
  return v;
}

std::vector<int> RecNos(const RoomList& list) {
  std::vector<int> v;
  for (const RoomType& r : list.items) v.push_back(r.RecNo);
  return v;
}

TEST(RecordList, FreeNoIsTheSmallestUnusedNumber) {
  EXPECT_EQ(Rooms({1, 2, 4}).FreeNo(), 3);
  RoomList l = Rooms({1, 2, 3});
  l.DeleteRecord(1);
  EXPECT_EQ(l.FreeNo(), 1);
  EXPECT_EQ(Rooms({}).FreeNo(), 1);
}

TEST(RecordList, RemoveRenumbersAndKeepsOrder) {
  RoomList l = Rooms({5, 3, 9, 1});
  l.DeleteRecord(3);
  EXPECT_EQ(Nos(l), (std::vector<int>{5, 9, 1}));
  EXPECT_EQ(RecNos(l), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Find(3), nullptr);
  EXPECT_EQ(l.Find(1)->RecNo, 3);
}

TEST(RecordList, RemovingAnAbsentNumberOnlyRenumbers) {
  RoomList l = Rooms({5, 3});
  l.items[0].RecNo = 7;
  // No record has number 42, so nothing leaves the list, but the stray RecNo 7 still becomes 1
  // again.
  l.RemoveRecord(42);
  EXPECT_EQ(Nos(l), (std::vector<int>{5, 3}));
  EXPECT_EQ(RecNos(l), (std::vector<int>{1, 2}));
}

TEST(RecordList, SortByRecNoIsStableAndRenumbers) {
  RoomList l = Rooms({1, 2, 3, 4});
  std::swap(l.items[1].RecNo, l.items[2].RecNo);  // move record 3 up
  l.items[3].RecNo = 2;                           // a tie with record 3: keeps list order
  l.SortByRecNo();
  // Before the sort, records 1, 2, 3 and 4 hold RecNo 1, 3, 2 and 2. Records 3 and 4 tie at 2 and
  // keep their order, and record 2 goes last.
  EXPECT_EQ(Nos(l), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(RecNos(l), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(l.PositionOf(4), 2);
}

TEST(RecordList, ApplyOrderFollowsCycles) {
  std::vector<int> items = {10, 11, 12, 13, 14};
  ApplyOrder(items, {3, 0, 4, 1, 2});
  // Place i receives the old item at order[i], so place 0 gets item 3, which is 13. The order
  // holds a cycle of three places (0, 3, 1) and one of two (2, 4).
  EXPECT_EQ(items, (std::vector<int>{13, 10, 14, 11, 12}));
}

TEST(RecordList, IndexIgnoresNumbersOutsideItsSlots) {
  RoomList l = Rooms({1, 0, 4000});
  // A number without an index slot still counts as a record; it just cannot be found by that
  // number.
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Find(0), nullptr);
  EXPECT_EQ(l.Find(4000), nullptr);
}

}  // namespace
}  // namespace tabloria
