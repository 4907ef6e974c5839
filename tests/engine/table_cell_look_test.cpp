/*
 * Checks what a user sees in the timetable grid: the text, colours and selected mark TableGridLook
 * gives for a row and column, and likewise WeekMapLook for the weekly map and GroupMenuStateOf for
 * the group menu. One small timetable is built with SchoolBuilder and the engine's own placement
 * calls. Tests then change the selection or the tables in place and ask again, so they rely on
 * each answer being worked out from the present state. Row 0 is the header; body rows run through
 * the classes of hour 1, then those of hour 2.
 */
#include "engine/table_cell_look.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "engine/group_menu.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

using namespace colours;

// Two lessons in three elective classes: a group of lesson A with one seated and one waiting
// student at [1, 1], its second group at [1, 2], a group of lesson B at [2, 1] holding the waiting
// student, and a closed cell [2, 3].
class TableLookTest : public ::testing::Test {
 protected:
  // The order matters: ComputeBounds works from the lessons, choices and groups, so it runs after
  // they exist and before anyone is placed or seated.
  TableLookTest() {
    cls = b.Class(10);
    a = b.Lesson(1);
    other = b.Lesson(1);
    seated = b.Student(cls), waiting = b.Student(cls), free_student = b.Student(cls);
    b.Choose(seated, a), b.Choose(waiting, a), b.Choose(waiting, other);
    teacher = b.Teacher();
    ga1 = b.Group(a, teacher), ga2 = b.Group(a), gb = b.Group(other);
    b.io.Table.ClassCount = 3;
    b.io.Table.HourCount = 2;
    ComputeBounds(e, true);
    // EXPECT, not ASSERT, because gtest's fatal assertions return from the function and cannot
    // stand in a constructor.
    EXPECT_TRUE(PlaceGroup(e, 1, 1, ga1) && PlaceGroup(e, 1, 2, ga2) && PlaceGroup(e, 2, 1, gb));
    EXPECT_TRUE(AddStudent(e, ga1, seated, SeatMode::List));
    // The waiting student chose both lessons but is seated only here, which leaves his choice of
    // lesson A open. The red text in TextColourFollowsTheSelectedGroup depends on that.
    EXPECT_TRUE(AddStudent(e, gb, waiting, SeatMode::List));
    b.io.Table.CellOpen[2][3] = 0;
  }

  // Body row of hour h, class c with ClassCount 3.
  static int Row(int h, int c) { return (h - 1) * 3 + c; }
  // Drops everything but the look; tests of hour_line call TableGridLook themselves.
  CellLook At(int row, int column) { return TableGridLook(e, sel, row, column).look; }

  SchoolBuilder b;
  // Must stay below b: members are initialised in declaration order, and the engine is built on
  // b.io.
  TEngine e{b.io};
  TableSelection sel;
  int cls, a, other, seated, waiting, free_student, teacher, ga1, ga2, gb;
};

// Two hours of three classes give 2 * 3 = 6 body rows; hour 2 has its name in row (2 - 1) * 3 + 2
// = 5.
TEST_F(TableLookTest, HourColumnShowsTheHourInTheSecondClassRowAndNoCountWithThreeClasses) {
  EXPECT_EQ(TableBodyRows(e), 6);
  for (int h = 1; h <= 2; ++h) {
    EXPECT_EQ(At(Row(h, 1), 0).text, "");
    EXPECT_EQ(At(Row(h, 2), 0).text, "S-" + std::to_string(h));
    EXPECT_EQ(At(Row(h, 3), 0).text, "") << "the count belongs to a fourth row, which is missing";
    EXPECT_TRUE(TableGridLook(e, sel, Row(h, 1), 3).hour_line);
    EXPECT_FALSE(TableGridLook(e, sel, Row(h, 2), 3).hour_line);
  }
  // Row() assumes three classes, so plain row numbers follow. With four, hour 1 has rows 1 to 4
  // and hour 2 rows 5 to 8, which puts the counts in rows 4 and 8 and makes row 9 the first beyond
  // the grid.
  b.io.Table.ClassCount = 4;
  EXPECT_EQ(At(4, 0).text, "1") << "hour 1 seats one student";
  EXPECT_EQ(At(8, 0).text, "1");
  EXPECT_EQ(At(9, 0).text, "") << "past the grid";
}

// The current hour turns fuchsia in the hour column only; the class column beside it stays sky
// blue.
TEST_F(TableLookTest, CurrentHourAndClassColumn) {
  sel.current_hour = 2;
  EXPECT_EQ(At(Row(1, 1), 0).background, kSkyBlue);
  EXPECT_EQ(At(Row(2, 3), 0).background, kFuchsia);
  const CellLook c = At(Row(2, 3), 1);
  EXPECT_EQ(c.text, "3");
  EXPECT_EQ(c.foreground, kRed);
  EXPECT_EQ(c.background, kSkyBlue);
}

TEST_F(TableLookTest, HeaderRow) {
  const char* texts[] = {"", "", "DERSİN ADI", "H", "GS", "ÖĞRETMEN"};
  for (int c = 0; c < kTableColumns; ++c) {
    const CellLook h = At(0, c);
    EXPECT_EQ(h.text, texts[c]);
    EXPECT_EQ(h.background, c < 2 ? kWhite : kSkyBlue);
    if (c >= 2) {
      EXPECT_EQ(h.foreground, kMaroon);
    }
  }
  // The header, which stays in view, names the hour of the current row.
  sel.current_hour = 2;
  EXPECT_EQ(At(0, 0).text, "S-2");
  EXPECT_EQ(At(0, 1).text, "");
}

TEST_F(TableLookTest, GroupTextsAndOpenClosedBackgrounds) {
  EXPECT_EQ(At(Row(1, 1), 2).text, b.L(a).Lesson.get());
  EXPECT_EQ(At(Row(1, 1), 3).text, "1");
  EXPECT_EQ(At(Row(1, 1), 4).text, "1");
  EXPECT_EQ(At(Row(1, 1), 5).text, b.T(teacher).Name.get());
  EXPECT_EQ(At(Row(1, 2), 5).text, "") << "no teacher";
  EXPECT_EQ(At(Row(1, 3), 2).text, "");
  EXPECT_EQ(At(Row(1, 3), 2).background, kGray) << "open and empty";
  EXPECT_EQ(At(Row(2, 3), 2).background, kRed) << "closed and empty";
  // ga1 stays in the cell when it is closed under it. The red then moves from the background to
  // the text, so a group in a closed cell still reads differently from an empty closed one.
  b.io.Table.CellOpen[1][1] = 0;
  EXPECT_EQ(At(Row(1, 1), 2).background, kGray);
  EXPECT_EQ(At(Row(1, 1), 2).foreground, kRed) << "closed and occupied";
}

// The selected student's groups are lilac, the groups he could be seated in by hand silver.
TEST_F(TableLookTest, StudentBackgrounds) {
  sel.student = seated;
  EXPECT_EQ(At(Row(1, 1), 2).background, kLilac);
  EXPECT_EQ(At(Row(2, 1), 2).background, kSilver) << "lesson B not chosen, hour 2 free";
  EXPECT_EQ(At(Row(1, 2), 2).background, kGray) << "lesson A already chosen";
  // This student chose no lesson and sits nowhere, so no choice and no hour stands in the way of
  // ga1.
  sel.student = free_student;
  EXPECT_EQ(At(Row(1, 1), 2).background, kSilver);
  EXPECT_EQ(At(Row(1, 3), 2).background, kGray) << "an empty cell offers no seat";
}

// The selected group's own cells are shown selected; the others' text colour follows it.
TEST_F(TableLookTest, TextColourFollowsTheSelectedGroup) {
  // With gb selected, ga1 stays black because its only student never chose lesson B. With ga1
  // selected, gb turns red for the waiting student, while ga2, of the same lesson, is white.
  struct Case {
    int selected;
    int row;
    Rgb colour;
    bool shown_selected;
  } cases[] = {
      {0, Row(1, 1), kBlack, false},
      {ga1, Row(1, 1), kBlack, true},
      {ga1, Row(1, 2), kWhite, false},
      {ga1, Row(2, 1), kRed, false},  // lesson B's group holds lesson A's waiting student
      {gb, Row(1, 1), kBlack, false},
      {gb, Row(2, 1), kBlack, true},
  };
  for (const Case& c : cases) {
    sel.group = c.selected;
    // Starts at 2 because columns 0 and 1 show the hour and the class, whose colours do not follow
    // the group.
    for (int column = 2; column < kTableColumns; ++column) {
      const CellLook look = At(c.row, column);
      EXPECT_EQ(look.foreground, c.colour) << "group " << c.selected << " row " << c.row;
      EXPECT_EQ(look.selected, c.shown_selected) << "group " << c.selected << " row " << c.row;
    }
  }
}

// WeekMap is indexed by day, then period: [3][5] = 7 puts hour 7 in the fifth period of day 3. Row
// 0 numbers the periods, column 0 names the days, and the corner shows PeriodUnit.
TEST(WeekMapLook, HeadersAndCells) {
  TableType t{};
  t.PeriodUnit = 2;
  t.WeekMap[3][5] = 7;
  EXPECT_EQ(WeekMapLook(t, 0, 0).text, "[ 2 ]");
  EXPECT_EQ(WeekMapLook(t, 0, 0).background, kWhite);
  EXPECT_EQ(WeekMapLook(t, 0, 15).text, "15");
  EXPECT_EQ(WeekMapLook(t, 7, 0).text, "Pazar");
  EXPECT_EQ(WeekMapLook(t, 7, 0).background, kSkyBlue);
  const CellLook mapped = WeekMapLook(t, 3, 5);
  EXPECT_EQ(mapped.text, "S-7");
  EXPECT_EQ(mapped.background, kBlack);
  EXPECT_EQ(mapped.foreground, kWhite);
  EXPECT_EQ(WeekMapLook(t, 3, 6).background, kMoneyGreen);
  EXPECT_EQ(WeekMapLook(t, 3, 6).text, "");
}

// The group list's pop-up menu: what each selected group allows.
TEST_F(TableLookTest, TheGroupMenuFollowsTheSelectedGroup) {
  const GroupMenuState none = GroupMenuStateOf(b.io, 0);
  EXPECT_FALSE(none.place || none.remove || none.split || none.restrict || none.short_place);

  b.L(a).grc = 2;  // as opening and splitting count them
  b.L(other).grc = 1;
  const GroupMenuState placed = GroupMenuStateOf(b.io, ga1);
  EXPECT_FALSE(placed.place);
  EXPECT_TRUE(placed.remove) << "lesson A has a second group";
  EXPECT_TRUE(placed.split && placed.restrict);
  EXPECT_FALSE(placed.short_place) << "every group is placed";
  EXPECT_FALSE(GroupMenuStateOf(b.io, gb).remove) << "a lesson's only group stays";

  // One unplaced group anywhere is enough: gb leaves the table, and short_place opens for ga1,
  // which is itself still placed.
  ASSERT_TRUE(UnplaceGroup(e, gb, SeatMode::List));
  EXPECT_TRUE(GroupMenuStateOf(b.io, gb).place);
  EXPECT_TRUE(GroupMenuStateOf(b.io, ga1).short_place);
  EXPECT_FALSE(GroupMenuStateOf(b.io, ga1).short_is_on);
  // The switch is kept in the lesson's PN, at index IntegerType::size(), so ga1 sees it through
  // its lesson.
  b.L(a).PN[IntegerType::size()] = 1;
  EXPECT_TRUE(GroupMenuStateOf(b.io, ga1).short_is_on);
}

}  // namespace
}  // namespace tabloria::testing
