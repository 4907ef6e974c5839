#include "engine/assignments.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "engine/conflict_tests.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// Three groups that remember room r: two placed in the same hour (the first in list order keeps
// it), one unplaced (loses it); a fourth placed group in another room keeps that one.
TEST(RoomRebuild, EarlierGroupsKeepTheirRoomsAndLaterOnesInTheSameHoursLoseThem) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int l = b.Lesson(1);
  const int first = b.Group(l), second = b.Group(l), unplaced = b.Group(l), other = b.Group(l);
  const int r = b.Room(), r2 = b.Room();
  b.io.Table.ClassCount = 4;
  ComputeBounds(e, true);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, first) && PlaceGroup(e, 1, 2, second) &&
              PlaceGroup(e, 2, 1, other));
  b.G(first).Room = b.G(second).Room = b.G(unplaced).Room = r;
  b.G(other).Room = r2;
  b.io.Rooms.Find(r)->TB[30] = 99;  // stale marks of an earlier timetable

  RebuildRoomAssignments(e);
  EXPECT_EQ(b.G(first).Room, r);
  EXPECT_EQ(b.G(second).Room, 0);
  EXPECT_EQ(b.G(unplaced).Room, 0);
  EXPECT_EQ(b.G(other).Room, r2);
  EXPECT_EQ(b.io.Rooms.Find(r)->TB[1], first);
  EXPECT_EQ(b.io.Rooms.Find(r)->TB[30], 0);
  EXPECT_EQ(b.io.Rooms.Find(r2)->TB[2], other);
  EXPECT_FALSE(RoomFreeForGroup(e, second, r));
}

}  // namespace
}  // namespace tabloria::testing
