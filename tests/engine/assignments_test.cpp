// Teacher and room assignment: the free tests, the placed-group list, assigning and removing,
// the room rebuild of the room screen, and the week grid's cell looks.
#include "engine/assignments.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "engine/conflict_tests.h"
#include "engine/placement_ops.h"
#include "engine/week_grid_look.h"

namespace tabloria::testing {
namespace {

// A grid of six hours and two columns with one teacher, one room and two unplaced groups, named
// after the weekly hours of their lessons. The engine works on the builder's data, so b must stay
// declared before e.
class AssignmentTest : public ::testing::Test {
 protected:
  AssignmentTest() {
    b.io.Table.HourCount = 6;
    b.io.Table.ClassCount = 2;
    two = b.Group(b.Lesson(2));
    one = b.Group(b.Lesson(1));
    teacher = b.Teacher();
    room = b.Room();
  }
  SchoolBuilder b;
  TEngine e{b.io};
  int two = 0, one = 0, teacher = 0, room = 0;
};

TEST_F(AssignmentTest, FreeTestsPassANumberWithoutRecordAndRefuseAnUnplacedGroup) {
  EXPECT_FALSE(TeacherFreeForGroup(e, two, teacher)) << "not placed";
  EXPECT_FALSE(RoomFreeForGroup(e, two, room));
  ASSERT_TRUE(PlaceGroup(e, 3, 1, two));  // hours 3 and 4
  EXPECT_TRUE(TeacherFreeForGroup(e, two, teacher));
  EXPECT_TRUE(RoomFreeForGroup(e, two, room));
  // TB is indexed by hour and holds the number of the group that occupies it, with 0 for a free
  // hour. The 99 stands for some other group.
  b.T(teacher).TB[4] = 99;
  b.io.Rooms.Find(room)->TB[3] = 99;
  EXPECT_FALSE(TeacherFreeForGroup(e, two, teacher)) << "busy in the group's second hour";
  EXPECT_FALSE(RoomFreeForGroup(e, two, room));
  // Clears hour 4 and marks hour 5, just past the group's span of 3 and 4.
  b.T(teacher).TB[4] = 0, b.T(teacher).TB[5] = 99;
  EXPECT_TRUE(TeacherFreeForGroup(e, two, teacher)) << "hour 5 is not the group's";
  // Numbers that no record has: the tests pass, and marking them writes nothing.
  EXPECT_TRUE(TeacherFreeForGroup(e, two, 777));
  EXPECT_TRUE(RoomFreeForGroup(e, two, 777));
  // The number is stored in the group although no teacher record exists to carry the marks.
  EXPECT_TRUE(AssignTeacher(e, two, 777));
  EXPECT_EQ(b.G(two).Teacher, 777);
  EXPECT_FALSE(TeacherFreeForGroup(e, 999, teacher)) << "no such group";
}

TEST_F(AssignmentTest, PlacedGroupListHasOneRowPerHourAndCellInGridOrder) {
  EXPECT_TRUE(PlacedGroupRows(e).empty());
  ASSERT_TRUE(PlaceGroup(e, 2, 2, two));
  ASSERT_TRUE(PlaceGroup(e, 3, 1, one));
  // Rows run by hour and then by column. Hour 2 gives the long group; hour 3 gives the short one
  // in column 1 and then the long one again in column 2.
  EXPECT_EQ(PlacedGroupRows(e), (std::vector<int>{two, one, two}));
}

TEST_F(AssignmentTest, ATeacherIsGivenOnceAndOnlyWhereFree) {
  ASSERT_TRUE(PlaceGroup(e, 3, 1, two));
  // The short group shares hour 4 with the second hour of the long one, which makes the teacher
  // clash below.
  ASSERT_TRUE(PlaceGroup(e, 4, 2, one));
  ASSERT_TRUE(AssignTeacher(e, two, teacher));
  EXPECT_EQ(b.T(teacher).TB[3], two);
  EXPECT_EQ(b.T(teacher).TB[4], two);
  // This teacher was just created and is free, so the refusal comes from the group's side: remove
  // its teacher before assigning another.
  EXPECT_FALSE(AssignTeacher(e, two, b.Teacher())) << "the group has a teacher";
  EXPECT_FALSE(AssignTeacher(e, one, teacher)) << "busy at hour 4";
  EXPECT_EQ(b.G(one).Teacher, 0);
  RemoveTeacher(e, two);
  EXPECT_EQ(b.G(two).Teacher, 0);
  EXPECT_EQ(b.T(teacher).TB[3], 0);
  // Removing the teacher also cleared the mark at hour 4, so the assignment refused above now
  // succeeds.
  EXPECT_TRUE(AssignTeacher(e, one, teacher));
}

TEST_F(AssignmentTest, AnUnplacedGroupTakesAnyTeacherFromTheTimetableAndMarksNothing) {
  b.T(teacher).TB[1] = 55;
  // AssignTeacher needs a placed group, since without hours there is nothing to test.
  // AssignTeacherAnyGroup skips that demand while the group is unplaced.
  EXPECT_FALSE(AssignTeacher(e, two, teacher));
  ASSERT_TRUE(AssignTeacherAnyGroup(e, two, teacher));
  EXPECT_EQ(b.G(two).Teacher, teacher);
  RemoveTeacher(e, two);
  EXPECT_EQ(b.G(two).Teacher, 0);
  EXPECT_EQ(b.T(teacher).TB[1], 55) << "the teacher's hours stay as they were";
  // The group now covers hours 1 and 2, and the teacher's mark 55 at hour 1 blocks it.
  ASSERT_TRUE(PlaceGroup(e, 1, 1, two));
  EXPECT_FALSE(AssignTeacherAnyGroup(e, two, teacher)) << "placed: the free test applies";
}

TEST_F(AssignmentTest, RoomRebuildLeavesASharedRoomWithTheFirstGroupOfTheList) {
  const int other = b.Group(b.Lesson(1));
  ASSERT_TRUE(PlaceGroup(e, 2, 1, two));    // hours 2, 3
  ASSERT_TRUE(PlaceGroup(e, 3, 2, other));  // hour 3: later in the list
  ASSERT_TRUE(PlaceGroup(e, 5, 1, one));
  // The room is written directly into the groups, which creates an overlap at hour 3 that
  // AssignRoom would refuse.
  b.G(two).Room = room, b.G(other).Room = room, b.G(one).Room = room;
  b.io.Rooms.Find(room)->TB[40] = 12;  // a stale mark the rebuild clears
  // The rebuild starts from the room numbers in the groups, not from the old marks, and hands out
  // the hours in list order. A group that finds one of its hours taken loses the room.
  RebuildRoomAssignments(e);
  EXPECT_EQ(b.G(two).Room, room);
  EXPECT_EQ(b.G(other).Room, 0) << "its hour is taken by the first group";
  EXPECT_EQ(b.G(one).Room, room) << "another hour: it keeps the room";
  const RoomType& r = *b.io.Rooms.Find(room);
  EXPECT_EQ(r.TB[2], two);
  EXPECT_EQ(r.TB[3], two);
  EXPECT_EQ(r.TB[5], one);
  EXPECT_EQ(r.TB[40], 0);
  RemoveRoom(e, two);
  EXPECT_EQ(b.G(two).Room, 0);
  EXPECT_EQ(r.TB[2], 0);
  // Hour 3 became free with the removal, so the group that lost the room in the rebuild can take
  // it now.
  EXPECT_TRUE(AssignRoom(e, other, room));
}

TEST_F(AssignmentTest, WeekGridShowsHoursBusyUnavailableAndTheSelectedGroupsStart) {
  // WeekMap is indexed by day and then by period and gives the timetable hour held there.
  b.io.Table.WeekMap[1][1] = 3;  // Monday 1st period: hour 3
  b.io.Table.WeekMap[2][5] = 4;
  ASSERT_TRUE(PlaceGroup(e, 3, 1, two));
  ASSERT_TRUE(AssignTeacher(e, two, teacher));
  // The subject names the kind of holder, its number and the group selected for the highlight.
  WeekGridSubject s{WeekHolder::Teacher, teacher, two};

  const CellLook corner = WeekGridLook(e, s, 0, 0);
  EXPECT_EQ(corner.background, colours::kSkyBlue);
  // Row 0 and column 0 are headings: a day with period 0 gives the day's short name, and day 0
  // with a period gives the period number.
  EXPECT_EQ(WeekGridLook(e, s, 3, 0).text, "Ça");
  EXPECT_EQ(WeekGridLook(e, s, 0, 15).text, "15");
  // No hour is mapped to Monday's second period, so the cell has no text and its own background.
  const CellLook empty = WeekGridLook(e, s, 1, 2);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.background, colours::kMoneyGreen);

  const CellLook start = WeekGridLook(e, s, 1, 1);
  // The label is built from the mapped hour, here 3, and not from the period.
  EXPECT_EQ(start.text, "S-3");
  EXPECT_EQ(start.foreground, colours::kYellow) << "the group starts at hour 3";
  // The two colours answer separate questions: the text colour marks the start of the selected
  // group, the background the state of the holder.
  EXPECT_EQ(start.background, colours::kPurple) << "the teacher teaches at hour 3";
  const CellLook second = WeekGridLook(e, s, 2, 5);
  EXPECT_EQ(second.foreground, colours::kWhite) << "hour 4 is not the group's first";
  EXPECT_EQ(second.background, colours::kPurple);
  e.SetAvailable(teacher, 4, false);
  // The teacher still teaches at hour 4, but the unavailable colour takes precedence over the busy
  // one.
  EXPECT_EQ(WeekGridLook(e, s, 2, 5).background, colours::kRed) << "unavailable wins";

  // A room is never unavailable; without a selected holder nothing is busy.
  const WeekGridSubject r{WeekHolder::Room, room, 0};
  // Same cell, but the room was given to no group, so hour 4 is free for it and the teacher's
  // availability does not matter.
  EXPECT_EQ(WeekGridLook(e, r, 2, 5).background, colours::kBlack);
  EXPECT_EQ(WeekGridLook(e, {WeekHolder::Teacher, 0, 0}, 1, 1).background, colours::kBlack);
}

}  // namespace
}  // namespace tabloria::testing
