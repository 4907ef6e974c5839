/*
 * Covers the two kinds of toggle a user makes by hand: mapping timetable hours to the days and
 * periods of the week, and opening or closing an hour for a group or for all groups of its
 * teacher. Both toggles return whether anything changed, and a refused call must leave the data as
 * it was. The last test reads the hour states back through the grid that displays them.
 */
#include "engine/week_map.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "engine/hour_restrictions.h"

namespace tabloria::testing {
namespace {

// The hour passed in counts only when the cell is empty: the first call clears the 5 and ignores
// the 9, the second writes the 9.
TEST(WeekMap, AMappedCellEmptiesWhateverHourIsSelected) {
  TableType t{};
  t.PeriodUnit = 1;
  t.WeekMap[2][3] = 5;
  EXPECT_TRUE(ToggleWeekMapCell(t, 2, 3, 9));
  EXPECT_EQ(t.WeekMap[2][3], 0);
  EXPECT_TRUE(ToggleWeekMapCell(t, 2, 3, 9));
  EXPECT_EQ(t.WeekMap[2][3], 9);
}

// A unit of 0 still allows one cell. With unit 2, periods 1 and 2 of day 1 take hour 4, the third
// try on day 2 is refused, and the use count stays 2.
TEST(WeekMap, AnHourTakesAtMostPeriodUnitCells) {
  for (int unit : {0, 1, 2}) {
    TableType t{};
    t.PeriodUnit = unit;
    const int most = unit < 1 ? 1 : unit;
    for (int p = 1; p <= most; ++p) EXPECT_TRUE(ToggleWeekMapCell(t, 1, p, 4)) << unit;
    EXPECT_FALSE(ToggleWeekMapCell(t, 2, 1, 4)) << "unit " << unit << ": mapped in full";
    EXPECT_EQ(t.WeekMap[2][1], 0);
    EXPECT_EQ(WeekMapUses(t, 4), most);
  }
}

// Each call breaks one limit: days run from 1 to 7, periods from 1 to 15, hours from 1 to 60.
// Comparing the whole record also catches a stray write outside WeekMap.
TEST(WeekMap, OutsideTheMapNothingChanges) {
  TableType t{};
  t.PeriodUnit = 1;
  const TableType before = t;
  EXPECT_FALSE(ToggleWeekMapCell(t, 0, 1, 1));
  EXPECT_FALSE(ToggleWeekMapCell(t, 8, 1, 1));
  EXPECT_FALSE(ToggleWeekMapCell(t, 1, 16, 1));
  EXPECT_FALSE(ToggleWeekMapCell(t, 1, 1, 0)) << "no hour selected";
  EXPECT_FALSE(ToggleWeekMapCell(t, 1, 1, 61));
  EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
}

// g1 and g2 share a teacher, lone has none, and other has a teacher of its own, so a toggle that
// reaches too far shows up in one of the last two.
class HourOpenTest : public ::testing::Test {
 protected:
  HourOpenTest() {
    const int l = b.Lesson(1);
    teacher = b.Teacher();
    g1 = b.Group(l, teacher), g2 = b.Group(l, teacher), lone = b.Group(l), other = b.Group(l);
    b.G(other).Teacher = b.Teacher();
    for (int g : {g1, g2, lone, other}) b.G(g).HourOpen[3] = 1;
    b.G(g2).HourOpen[3] = 0;  // differs from g1 before the toggle
  }
  SchoolBuilder b;
  int teacher, g1, g2, lone, other;
};

// g1 goes from 1 to 0 and g2, already 0, must stay 0; flipping each group would have opened g2.
// With the last argument false only the named group changes.
TEST_F(HourOpenTest, AllOfTheTeacherTakeTheOppositeOfThisGroup) {
  EXPECT_TRUE(ToggleHourOpen(b.io, g1, 3, true));
  EXPECT_EQ(b.G(g1).HourOpen[3], 0);
  EXPECT_EQ(b.G(g2).HourOpen[3], 0) << "set, not flipped";
  EXPECT_EQ(b.G(lone).HourOpen[3], 1);
  EXPECT_EQ(b.G(other).HourOpen[3], 1) << "another teacher";
  EXPECT_TRUE(ToggleHourOpen(b.io, g2, 3, false));
  EXPECT_EQ(b.G(g2).HourOpen[3], 1);
  EXPECT_EQ(b.G(g1).HourOpen[3], 0);
}

// The three refusals are a group without a teacher, an hour past 60 and an unknown group. The
// snapshot is compared before the last toggle, which does change a byte.
TEST_F(HourOpenTest, AGroupWithoutTeacherChangesNothingForTheTeacher) {
  const std::string before = b.Snapshot();
  EXPECT_FALSE(ToggleHourOpen(b.io, lone, 3, true));
  EXPECT_FALSE(ToggleHourOpen(b.io, g1, 61, false));
  EXPECT_FALSE(ToggleHourOpen(b.io, 999, 3, false));
  EXPECT_EQ(b.Snapshot(), before);
  EXPECT_TRUE(ToggleHourOpen(b.io, lone, 3, false)) << "its own byte still flips";
  EXPECT_EQ(b.G(lone).HourOpen[3], 0);
}

// The mark needs the group's own number in its column at that hour. Hour 4 is open and its cell is
// filled, but with g2, so g1's row stays blank. Rows are the header plus one for each hour, 4 + 1
// = 5.
TEST_F(HourOpenTest, TheGridShowsEachHoursStateAndWhereThePlacedGroupSits) {
  b.io.Table.HourCount = 4;
  CommonType& g = b.G(g1);
  g.Placed = 1;
  g.Column = 2;
  b.io.Table.Cell[3][2] = g1;
  b.io.Table.Cell[4][2] = g2;  // another group's cell is not g1's
  g.HourOpen[4] = 1;
  g.HourOpen[1] = 0;
  EXPECT_EQ(HourGridRows(b.io), 5);
  struct Case {
    int group, row, column;
    const char* text;
    Rgb background;
    bool header;
  };
  const Case cases[] = {
      {g1, 0, 0, "SAAT", colours::kSkyBlue, true},
      {g1, 0, 1, "DURUM", colours::kSkyBlue, true},
      {g1, 2, 0, "S-2", colours::kSkyBlue, false},
      {g1, 3, 1, "  X", colours::kMoneyGreen, false},  // open, and the group sits there
      {g1, 4, 1, "", colours::kMoneyGreen, false},     // open, another group sits there
      {g1, 1, 1, "", colours::kRed, false},            // closed
      {g2, 3, 1, "", colours::kRed, false},            // closed, not placed
      {999, 3, 1, "", colours::kRed, false},           // no such group
  };
  for (const Case& c : cases) {
    const CellLook look = HourGridLook(b.io, c.group, c.row, c.column);
    EXPECT_EQ(look.text, c.text) << c.group << " " << c.row << "," << c.column;
    EXPECT_EQ(look.background, c.background) << c.group << " " << c.row << "," << c.column;
    EXPECT_EQ(look.header, c.header) << c.row << "," << c.column;
  }
  b.io.Table.HourCount = 0;
  EXPECT_EQ(HourGridRows(b.io), 2) << "one hour row even before the hours are set";
}

}  // namespace
}  // namespace tabloria::testing
