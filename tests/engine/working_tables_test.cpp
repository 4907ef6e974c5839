/*
 * Tests the figures worked out before a search, such as the hour count, class count and group size
 * bounds, and then the yes-or-no checks that decide whether a group may start at an hour. Schools
 * are built small enough to follow the sums by hand. The checks answer true when the placement is
 * allowed, and a group of several hours must pass for every hour it covers, not just its first.
 */
#include "engine/working_tables.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "engine/conflict_tests.h"
#include "engine/group_times.h"
#include "engine/placement_ops.h"

namespace tabloria::testing {
namespace {

// The flag starts false so that the first call has to set it. It holds while every lesson has an
// even number of hours; a single lesson of 3 clears it.
TEST(WorkingTables, EvenHoursFlag) {
  SchoolBuilder b;
  TEngine e(b.io);
  e.even_hours = false;
  ComputeEvenHours(e);
  EXPECT_TRUE(e.even_hours) << "no lessons at all";
  b.Lesson(2);
  ComputeEvenHours(e);
  EXPECT_TRUE(e.even_hours);
  b.Lesson(3);
  ComputeEvenHours(e);
  EXPECT_FALSE(e.even_hours);
}

// The student's choices add up to 4 + 4 = 8 hours, more than his class's 6, so the table gets 8
// rows while StudentFits still stops him at hour 6. A class limit of 200 raises the count too, but
// only up to the grid's 60.
TEST(WorkingTables, HourCountFollowsTheBusiestStudentButAStudentKeepsHisClassHours) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int cls = b.Class(6);
  const int s = b.Student(cls);
  const int four = b.Lesson(4), other = b.Lesson(4);
  b.Choose(s, four), b.Choose(s, other);
  const int g = b.Group(four);
  ComputeHourCount(e);
  EXPECT_EQ(b.io.Table.HourCount, 8);
  ComputeBounds(e, true);
  ASSERT_TRUE(PlaceGroup(e, 3, 1, g));  // hours 3..6: inside the class's 6 hours
  EXPECT_TRUE(StudentFits(e, s, g));
  ASSERT_TRUE(UnplaceGroup(e, g, SeatMode::List));
  ASSERT_TRUE(PlaceGroup(e, 4, 1, g));  // ends in hour 7
  EXPECT_FALSE(StudentFits(e, s, g));

  b.io.Classes.items[0].clc = 200;
  ComputeHourCount(e);
  EXPECT_EQ(b.io.Table.HourCount, kMaxHours) << "the grid has 60 rows";
}

// Seven groups of 2 hours need 14 cells. Four hours by three classes give 12, so a fourth class is
// added; with a single hour it takes 14 classes. The three 60-hour groups bring the need to 194
// cells, and the count stops at the grid's width.
TEST(WorkingTables, FitClassCountRaisesToCoverEveryGroupWithinTheGrid) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int l = b.Lesson(2);
  for (int i = 0; i < 7; ++i) b.Group(l);
  b.io.Table.HourCount = 4, b.io.Table.ClassCount = 3;
  FitClassCount(e);
  EXPECT_EQ(b.io.Table.ClassCount, 4);  // 12 < 14
  b.io.Table.ClassCount = 5;
  FitClassCount(e);
  EXPECT_EQ(b.io.Table.ClassCount, 5) << "never lowered";
  b.io.Table.HourCount = 1;
  FitClassCount(e);
  EXPECT_EQ(b.io.Table.ClassCount, 14);
  const int big = b.Lesson(60);
  for (int i = 0; i < 3; ++i) b.Group(big);
  FitClassCount(e);
  EXPECT_EQ(b.io.Table.ClassCount, kMaxHours);
}

// The quota comes from the students who chose the lesson: 300 for g, none for h. With GroupMax 0
// and no quota the upper bound falls back to 200. In the second pass h gets a lower bound of 10
// although its quota is still 0.
TEST(WorkingTables, Bounds) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int cls = b.Class(60);
  const int l = b.Lesson(1);
  for (int i = 0; i < 300; ++i) b.Choose(b.Student(cls), l);
  const int g = b.Group(l);  // quota 300
  const int small = b.Lesson(1);
  const int h = b.Group(small);  // quota 0
  b.io.Table.GroupMax = 0;
  ComputeBounds(e, false);
  EXPECT_EQ(e.HighBound[h], 200);
  EXPECT_EQ(e.HighBound[g], kMaxGroupStudents) << "the quota, capped by the list's 249 places";
  EXPECT_EQ(e.LowBound[h], 0);
  EXPECT_EQ(e.LowBound[g], 10);
  b.L(small).gr_mx = 30;
  b.io.Table.GroupMax = 100;
  ComputeBounds(e, true);
  EXPECT_EQ(e.HighBound[h], 30) << "gr_mx replaces GroupMax";
  EXPECT_EQ(e.LowBound[h], 10);
  e.lesson_maxima = true;
  ComputeBounds(e, true);
  EXPECT_EQ(e.HighBound[h], 30);
}

// The last argument is the search level, which is also how many groups of the lesson may start in
// one hour: g2 is refused beside g1 at level 1 and allowed at level 2. A te_mx of 1 holds the
// limit at one, and -1 lifts it even at level 1.
TEST(ConflictTests, LessonHourCapCountsGroupsStartingInTheHour) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int l = b.Lesson(1);
  const int g1 = b.Group(l), g2 = b.Group(l);
  ASSERT_TRUE(PlaceGroup(e, 2, 1, g1));
  EXPECT_FALSE(LessonHourCap(e, g2, 2, 1));
  EXPECT_TRUE(LessonHourCap(e, g2, 3, 1));
  EXPECT_TRUE(LessonHourCap(e, g2, 2, 2));
  b.L(l).te_mx = 1;
  EXPECT_FALSE(LessonHourCap(e, g2, 2, 2)) << "te_mx caps at any level";
  b.L(l).te_mx = -1;
  EXPECT_TRUE(LessonHourCap(e, g2, 2, 1));
}

// A start at hour 2 covers 2 and 3, and a start at 3 covers 3 and 4, so both meet the closed hour
// 3; starts at 1 and 4 miss it. A teacher number that matches nobody blocks nothing, so hour 2
// becomes allowed.
TEST(ConflictTests, TwoHourGroupAgainstAnUnavailableTeacherHour) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int t = b.Teacher();
  const int g = b.Group(b.Lesson(2), t);
  e.SetAvailable(t, 3, false);
  EXPECT_TRUE(TeacherFreeAt(e, g, 1));
  EXPECT_FALSE(TeacherFreeAt(e, g, 2));
  EXPECT_FALSE(TeacherFreeAt(e, g, 3));
  EXPECT_TRUE(TeacherFreeAt(e, g, 4));
  b.T(t).TB[5] = 99;
  EXPECT_FALSE(TeacherFreeAt(e, g, 4)) << "busy with another group";
  b.G(g).Teacher = 77;  // no such teacher
  EXPECT_TRUE(TeacherFreeAt(e, g, 2));
}

// The two checks are separate: at hour 4 the cells are free, yet the group is closed because its
// second hour is 5. A start at 59 just fits, ending in hour 60.
TEST(ConflictTests, CellsAndGroupHours) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int g = b.Group(b.Lesson(2));
  b.G(g).HourOpen[5] = 0;
  EXPECT_TRUE(CellsFree(e, g, 4, 1));
  EXPECT_FALSE(GroupHourOpen(e, g, 4));
  EXPECT_FALSE(GroupHourOpen(e, g, 5));
  EXPECT_TRUE(GroupHourOpen(e, g, 6));
  b.io.Table.CellOpen[7][1] = 0;
  EXPECT_FALSE(CellsFree(e, g, 6, 1));
  EXPECT_TRUE(CellsFree(e, g, 59, 2));
  EXPECT_FALSE(CellsFree(e, g, 60, 2)) << "hour 61 is outside the grid";
  EXPECT_FALSE(CellsFree(e, g, 1, 61));
}

// The group covers hours 4 and 5, so the slot mapped to hour 6 must not be listed. Every entry
// brings its own leading space, hence the one at the front of the text.
TEST(GroupTimes, ListsTheWeekSlotsOfThePlacedHours) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int g = b.Group(b.Lesson(2));
  b.io.Table.WeekMap[1][3] = 4;
  b.io.Table.WeekMap[3][1] = 5;
  b.io.Table.WeekMap[2][2] = 6;
  EXPECT_EQ(GroupTimesText(e, g), "");
  EXPECT_EQ(GroupStatusText(e, g), "");
  ASSERT_TRUE(PlaceGroup(e, 4, 1, g));
  EXPECT_EQ(GroupTimesText(e, g), " Pazartesi 3.DERS Çarşamba 1.DERS");
  EXPECT_EQ(GroupStatusText(e, g), "Tamam");
}

}  // namespace
}  // namespace tabloria::testing
