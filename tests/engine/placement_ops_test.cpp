/*
 * Exercises placing groups, seating students, undoing both through the journal, and the hand
 * actions built on them. Each test changes the tables through the engine e and reads them back
 * through b, which owns the data both use. A group has to be placed before anyone can be seated in
 * it, and changes are undone only from BeginJournal on. Where nothing may change, or everything
 * must come back, whole snapshots are compared instead of single fields.
 */
#include "engine/placement_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/school_builder.h"
#include "engine/conflict_tests.h"
#include "engine/hand_actions.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// One two-hour lesson with two groups and a teacher; five students of a class with 10 hours.
class Placement : public ::testing::Test {
 protected:
  Placement() : e(b.io) {
    cls = b.Class(10);
    lesson = b.Lesson(2);
    teacher = b.Teacher();
    for (int i = 0; i < 5; ++i) {
      students.push_back(b.Student(cls));
      b.Choose(students.back(), lesson);
    }
    g1 = b.Group(lesson, teacher);
    g2 = b.Group(lesson);
    PrepareWorkingTables(e);
  }

  // St counts from 1 and its begin() is slot 1, so the first StCount elements are the members in
  // seating order.
  std::vector<int> ListOf(int g) {
    return std::vector<int>(b.G(g).St.begin(), b.G(g).St.begin() + b.G(g).StCount);
  }

  SchoolBuilder b;
  TEngine e;
  int cls = 0, lesson = 0, teacher = 0, g1 = 0, g2 = 0;
  std::vector<int> students;
};

TEST_F(Placement, PlaceSeatAndRollBackRestoresEveryTableAndBothDeficits) {
  BeginJournal(e);
  // Set to match the work that follows: placing one group brings the first from 1 to 0, seating
  // three students brings the second from 3 to 0.
  e.group_deficit = 1, e.student_deficit = 3;
  const std::string before = b.Snapshot();
  const size_t mark = JournalMark(e);
  ASSERT_TRUE(PlaceGroup(e, 3, 2, g1));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddStudent(e, g1, students[i], SeatMode::List));
  // A two-hour group starting in hour 3 also fills hour 4. The checks on the grid, the teacher and
  // the student between them cover both hours.
  EXPECT_EQ(b.io.Table.Cell[4][2], g1);
  EXPECT_EQ(b.T(teacher).TB[3], g1);
  EXPECT_EQ(b.S(students[2]).TB[4], g1);
  EXPECT_EQ(b.L(lesson).PN[students[1]], g1);
  EXPECT_EQ(b.L(lesson).TL[1], g1);
  EXPECT_EQ(e.group_deficit, 0);
  EXPECT_EQ(e.student_deficit, 0);
  // One entry for the placement and one for each of the three students.
  EXPECT_EQ(JournalMark(e), mark + 4);

  RollbackTo(e, mark, SeatMode::List);
  EXPECT_EQ(b.Snapshot(), before);
  EXPECT_EQ(e.group_deficit, 1);
  EXPECT_EQ(e.student_deficit, 3);
  EXPECT_EQ(JournalMark(e), mark);
  // Rolling back undoes entries but does not end journaling, so a search can go on from the mark.
  EXPECT_TRUE(e.journal_on);
}

TEST_F(Placement, UnplaceAndRollBackRestoresTheGroupItsStudentsAndTheirOrder) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  // Seated out of creation order, so a rollback that merely added the students back in that order
  // would fail the list check below.
  for (int i : {3, 0, 4, 1}) ASSERT_TRUE(AddStudent(e, g1, students[i], SeatMode::List));
  b.G(g1).Missing = 2;
  e.missing_used = 5;
  BeginJournal(e);
  const std::string before = b.Snapshot();
  ASSERT_TRUE(UnplaceGroup(e, g1, SeatMode::List));
  EXPECT_EQ(b.G(g1).StCount, 0);
  EXPECT_EQ(b.S(students[3]).TB[1], 0);
  EXPECT_EQ(b.G(g1).Missing, 0);
  // Zeroed by the test, not by UnplaceGroup: the 5 expected after the rollback has to come from
  // the journal entry.
  e.missing_used = 0;
  // Mark 0 undoes all that was journaled. The placement and seats made before BeginJournal are not
  // entries and stay.
  RollbackTo(e, 0, SeatMode::List);
  EXPECT_EQ(b.Snapshot(), before);
  EXPECT_EQ(ListOf(g1), (std::vector<int>{students[3], students[0], students[4], students[1]}));
  EXPECT_EQ(e.missing_used, 5);
}

// The students must leave as part of the unplacing itself, not as a side effect of writing journal
// entries; otherwise the group would bring old members to its next place.
TEST_F(Placement, UnplaceTakesTheStudentsOutEvenWithTheJournalOff) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  ASSERT_TRUE(AddStudent(e, g1, students[0], SeatMode::List));
  ASSERT_FALSE(e.journal_on);
  ASSERT_TRUE(UnplaceGroup(e, g1, SeatMode::List));
  EXPECT_EQ(b.S(students[0]).TB[1], 0);
  EXPECT_EQ(b.L(lesson).PN[students[0]], 0);
  ASSERT_TRUE(PlaceGroup(e, 5, 1, g1));
  EXPECT_EQ(b.G(g1).StCount, 0);
}

TEST_F(Placement, RemovingTheFirstOfThreeKeepsTheOthersInOrderAndRollbackPutsItBack) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddStudent(e, g1, students[i], SeatMode::List));
  BeginJournal(e);
  ASSERT_TRUE(RemoveStudent(e, g1, students[0]));
  EXPECT_EQ(ListOf(g1), (std::vector<int>{students[1], students[2]}));
  // The later members move up one slot and the freed third slot is cleared.
  EXPECT_EQ(b.G(g1).St[3], 0);
  // The journal keeps the slot as well as the student, so he returns to the front and not to the
  // end of the list.
  RollbackTo(e, 0, SeatMode::List);
  EXPECT_EQ(ListOf(g1), (std::vector<int>{students[0], students[1], students[2]}));
}

TEST_F(Placement, RefusalsThatWouldOverrunATable) {
  EXPECT_FALSE(PlaceGroup(e, 60, 1, g1)) << "a two-hour group cannot start in hour 60";
  EXPECT_FALSE(PlaceGroup(e, 1, 61, g1));
  EXPECT_FALSE(PlaceGroup(e, 0, 1, g1));
  EXPECT_FALSE(AddStudent(e, g1, students[0], SeatMode::List)) << "the group is not placed";
  EXPECT_FALSE(UnplaceGroup(e, g1, SeatMode::List));
  // The last possible start for two hours: 59 and 60 are filled, while a start in 60 would need
  // hour 61.
  ASSERT_TRUE(PlaceGroup(e, 59, 1, g1));
  EXPECT_FALSE(PlaceGroup(e, 1, 1, g1)) << "already placed";

  // Only the count is forced, which leaves exactly one free slot without creating hundreds of
  // students.
  b.G(g1).StCount = kMaxGroupStudents - 1;
  EXPECT_TRUE(AddStudent(e, g1, students[0], SeatMode::List));
  EXPECT_EQ(b.G(g1).St[kMaxGroupStudents], students[0]);
  EXPECT_FALSE(AddStudent(e, g1, students[1], SeatMode::List)) << "a 250th student";
  EXPECT_FALSE(AddStudent(e, g1, students[1], SeatMode::Count));
  EXPECT_FALSE(StudentCanJoin(e, students[1], g1, SeatMode::List));
  EXPECT_EQ(b.G(g1).Missing, 0) << "the slot after the list is the group's Missing";
}

TEST_F(Placement, AStudentSitsInOneGroupOfALessonInBothSeatModes) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  ASSERT_TRUE(PlaceGroup(e, 3, 1, g2));
  ASSERT_TRUE(AddStudent(e, g1, students[0], SeatMode::List));
  const std::string before = b.Snapshot();
  // The other group is refused in both modes, and so is a second seat in the group he already sits
  // in.
  for (const auto& [group, mode] : {std::pair{g2, SeatMode::List}, std::pair{g2, SeatMode::Count},
                                    std::pair{g1, SeatMode::List}}) {
    EXPECT_FALSE(AddStudent(e, group, students[0], mode)) << group;
  }
  EXPECT_EQ(b.Snapshot(), before);
  ASSERT_TRUE(RemoveStudent(e, g1, students[0]));
  EXPECT_TRUE(AddStudent(e, g2, students[0], SeatMode::List)) << "free again: he may move";
}

TEST_F(Placement, ClearTimetableKeepsOrOpensClosedCells) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  ASSERT_TRUE(AddStudent(e, g1, students[0], SeatMode::List));
  b.io.Table.CellOpen[2][2] = 0;
  // This slot of PN holds a flag of the lesson, not a student's group, so clearing the seats must
  // leave it alone.
  b.L(lesson).PN[kShortPlacementSlot] = 1;
  b.G(g1).Room = 7;
  BeginJournal(e);
  // Gives the journal an entry, so the mark of 0 after the clearing shows that the journal was
  // emptied too.
  ASSERT_TRUE(PlaceGroup(e, 5, 1, g2));
  ClearTimetable(e, false);
  EXPECT_EQ(JournalMark(e), 0u);
  EXPECT_EQ(b.io.Table.Cell[1][1], 0);
  EXPECT_EQ(b.io.Table.CellOpen[2][2], 0);
  EXPECT_EQ(b.io.Table.CellOpen[1][31], 0);
  EXPECT_EQ(b.G(g1).Placed, 0);
  EXPECT_EQ(b.G(g1).StCount, 0);
  EXPECT_EQ(b.G(g1).Room, 7);
  EXPECT_EQ(b.L(lesson).PN[students[0]], 0);
  EXPECT_EQ(b.L(lesson).PN[kShortPlacementSlot], 1);
  EXPECT_EQ(b.S(students[0]).TB[1], 0);
  EXPECT_EQ(b.T(teacher).TB[1], 0);
  // With true every cell is opened, including the one closed above and column 31, which was closed
  // from the start.
  ClearTimetable(e, true);
  for (int h : {1, 2, 60}) {
    for (int c : {1, 2, 31, 60}) EXPECT_EQ(b.io.Table.CellOpen[h][c], 1);
  }
}

TEST_F(Placement, MakeRoomMovesOneMemberToAnotherGroupOfTheLesson) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  // Both groups take hours 1 and 2 in different columns, so a member of g1 can change to g2
  // without a clash.
  ASSERT_TRUE(PlaceGroup(e, 1, 2, g2));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(AddStudent(e, g1, students[i], SeatMode::Count));
  e.HighBound[g1] = 2;
  e.HighBound[g2] = 0;
  EXPECT_FALSE(StudentCanJoin(e, students[2], g1, SeatMode::Count)) << "g2 takes nobody";
  EXPECT_EQ(b.G(g1).StCount, 2);
  e.HighBound[g2] = 5;
  // The question itself changes data: to answer yes it moves a member of g1 to g2. The asking
  // student is not seated yet, hence the count of 1 and not 2.
  EXPECT_TRUE(StudentCanJoin(e, students[2], g1, SeatMode::Count));
  EXPECT_EQ(b.G(g1).StCount, 1);
  EXPECT_EQ(b.L(lesson).PN[students[0]], g2) << "the first member in SN order moves";
  EXPECT_EQ(b.S(students[0]).TB[1], g2);
}

TEST_F(Placement, SeatingByHand) {
  const int other = b.Lesson(2);
  const int g3 = b.Group(other);
  // Prepared again because g3 was added after the fixture had prepared the tables.
  PrepareWorkingTables(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  ASSERT_TRUE(PlaceGroup(e, 3, 1, g3));
  EXPECT_FALSE(CanSeatByHand(e, students[0], g1)) << "the lesson is already chosen";
  e.HighBound[g3] = 0;  // raised to a full list for the test, then restored
  EXPECT_TRUE(SeatByHand(e, students[0], g3));
  EXPECT_EQ(e.HighBound[g3], 0);
  // Seating by hand also records the choice of the lesson, which is why g3's quota becomes 1.
  EXPECT_EQ(b.L(other).SN[1], students[0]);
  EXPECT_EQ(b.S(students[0]).TB[3], g3);
  EXPECT_EQ(b.G(g3).Quota, 1);

  const int narrow = b.Class(3);
  const int s = b.Student(narrow);
  // Two more hours from g3's lesson would make 4, over the class limit of 3.
  b.Choose(s, b.Lesson(2));  // load 2 of 3 hours
  EXPECT_FALSE(CanSeatByHand(e, s, g3));
}

TEST_F(Placement, MenuActions) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  DropTeacher(e, g1);
  EXPECT_EQ(b.G(g1).Teacher, 0);
  EXPECT_EQ(b.T(teacher).TB[1], 0);
  EXPECT_EQ(b.T(teacher).TB[2], 0);

  ToggleShortPlacement(e, lesson);
  EXPECT_EQ(b.L(lesson).PN[kShortPlacementSlot], 1);
  ToggleShortPlacement(e, lesson);
  EXPECT_EQ(b.L(lesson).PN[kShortPlacementSlot], 0);

  const int single = b.Group(b.Lesson(1));
  ASSERT_TRUE(PlaceGroup(e, 4, 1, single));
  DeleteGroup(e, g2);
  EXPECT_EQ(b.io.Groups.Find(g2), nullptr);
  EXPECT_EQ(b.G(g1).Placed, 0) << "deleting a group empties every placement";
  EXPECT_EQ(b.G(single).Placed, 0);
  // With g2 gone, all five students who chose the lesson count towards g1.
  EXPECT_EQ(b.G(g1).Quota, 5);
  EXPECT_EQ(b.L(lesson).grc, 1);
}

TEST(Journal, EntriesRoundTripIncludingValuesBeyondTheirPackedFields) {
  PlacementJournal j;
  // op, hour, column, student, group, slot, group missing, missing used
  const JournalEntry entries[] = {
      {JournalOp::Placed, 60, 60, 0, 3600, 0, 249, 5},
      {JournalOp::StudentRemoved, 0, 0, 3599, 1, 249, 100000, 1 << 20},
      {JournalOp::StudentAdded, 0, 0, 1, 2, 0, -1, 0},
      {JournalOp::Unplaced, 1, 1, 0, 7, 0, 0, 0},
  };
  for (const JournalEntry& x : entries) ASSERT_TRUE(j.Append(x));
  // Together with the four entries above this gives the 70004 checked next.
  for (int k = 0; k < 70000; ++k) j.Append(entries[3]);  // into a second block
  EXPECT_EQ(j.size(), 70004u);
  for (int k = 0; k < 70000; ++k) j.Pop();
  // Entries come off newest first, so the originals are compared from the last to the first.
  for (int i = 3; i >= 0; --i) {
    const JournalEntry y = j.Pop();
    const JournalEntry& x = entries[i];
    EXPECT_EQ(static_cast<int>(y.op), static_cast<int>(x.op));
    EXPECT_EQ(std::vector<int>(
                  {y.hour, y.column, y.student, y.slot, y.group, y.group_missing, y.missing_used}),
              std::vector<int>(
                  {x.hour, x.column, x.student, x.slot, x.group, x.group_missing, x.missing_used}))
        << "entry " << i;
  }
  EXPECT_EQ(j.size(), 0u);
}

}  // namespace
}  // namespace tabloria::testing
