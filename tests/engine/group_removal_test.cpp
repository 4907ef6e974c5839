/*
 * Deletes groups by lesson, all at once and singly, then checks that the lesson lists, the grid
 * and the room hours agree with what is left. The fixture builds the school through b and hands
 * the same data to the engine e, so the effect of a call on e is read back through b. Tests that
 * need an occupied group place it first and seat the student second, and CheckOccupancy then looks
 * for leftovers of the deleted groups.
 */
#include "engine/group_removal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/invariant_checks.h"
#include "data/lesson_lists.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "engine/resource_marks.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// Lesson a (2 hours) with three groups, lesson m (1 hour) with one, lesson n without a group;
// six students chose a and m.
class GroupRemoval : public ::testing::Test {
 protected:
  GroupRemoval() : e(b.io) {
    const int c = b.Class(10);
    for (int& st : s) st = b.Student(c);
    a = b.Lesson(2), m = b.Lesson(1), n = b.Lesson(1);
    for (int st : s) b.Choose(st, a), b.Choose(st, m);
    for (int i = 0; i < 3; ++i) ga[i] = b.Group(a);
    gm = b.Group(m);
    room = b.Room();
    PrepareWorkingTables(e);
  }

  // The given lessons in lesson list order.
  std::vector<int> InListOrder(std::initializer_list<int> lessons) {
    // Walks the lesson list itself rather than the arguments, so the expected order holds even
    // where list order differs from the order of creation.
    std::vector<int> ordered;
    for (const LessonType& l : b.io.Lessons.items) {
      if (std::find(lessons.begin(), lessons.end(), l.No) != lessons.end()) ordered.push_back(l.No);
    }
    return ordered;
  }

  SchoolBuilder b;
  // Declared after b because it is constructed from b.io.
  TEngine e;
  int s[6] = {}, a = 0, m = 0, n = 0, ga[3] = {}, gm = 0, room = 0;
};

TEST_F(GroupRemoval, SilTakesEveryGroupOfTheLessonAndKeepsTheOthersNumbered) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, gm) && AddStudent(e, gm, s[0], SeatMode::List));
  // Lesson a has three groups but gives one row, its first group; lesson n has no group and gives
  // none.
  EXPECT_EQ(OpenedLessonRows(b.io), (std::vector<int>{ga[0], gm}));
  DeleteLessonGroups(e, a);
  EXPECT_EQ(OpenedLessonRows(b.io), std::vector<int>{gm});
  EXPECT_EQ(LessonsWithoutGroup(b.io), InListOrder({a, n}));
  EXPECT_EQ(LessonsWithGroup(b.io), std::vector<int>{m});
  EXPECT_EQ(b.G(gm).GroupNo, 1);
  // All six students who chose m count towards its only group.
  EXPECT_EQ(b.G(gm).Quota, 6);
  EXPECT_EQ(b.G(gm).Placed, 0) << "the timetable is emptied";
  EXPECT_EQ(b.L(m).PN[s[0]], 0);
  EXPECT_EQ(b.L(a).SX, 6) << "the choices stay";
  EXPECT_TRUE(CheckOccupancy(b.io).empty());
}

TEST_F(GroupRemoval, TumunuSilLeavesNoLessonOpened) {
  DeleteAllLessonGroups(e);
  EXPECT_TRUE(b.io.Groups.items.empty());
  EXPECT_EQ(LessonsWithoutGroup(b.io), InListOrder({a, m, n}));
}

TEST_F(GroupRemoval, SingleSilOnlyForAnEmptyOnlyGroup) {
  ASSERT_TRUE(PlaceGroup(e, 1, 1, gm) && AddStudent(e, gm, s[0], SeatMode::List));
  EXPECT_FALSE(DeleteEmptyGroup(e, gm)) << "a student sits in it";
  EXPECT_FALSE(DeleteEmptyGroup(e, ga[0])) << "its lesson has three groups";
  EXPECT_EQ(b.io.Groups.Count(), 4);
  ASSERT_TRUE(RemoveStudent(e, gm, s[0]));
  // Placed and given a room: deleting it frees its cell and the room's hour.
  b.G(gm).Room = room;
  MarkRoom(e, gm, room);
  // Proves the room was marked, so the 0 expected after the deletion means that the hour was
  // really freed.
  ASSERT_EQ(b.io.Rooms.Find(room)->TB[1], gm);
  EXPECT_TRUE(DeleteEmptyGroup(e, gm));
  EXPECT_EQ(b.io.Groups.Find(gm), nullptr);
  EXPECT_EQ(b.io.Table.Cell[1][1], 0);
  EXPECT_EQ(b.io.Rooms.Find(room)->TB[1], 0);
  EXPECT_TRUE(CheckOccupancy(b.io).empty());
}

}  // namespace
}  // namespace tabloria::testing
