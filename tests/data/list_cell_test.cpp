// The look of list grid cells for each entity kind.
#include "data/list_cell.h"

#include <gtest/gtest.h>

#include "data/school_entry.h"
#include "data/store_ops.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

using namespace colours;

// Builds two lessons and three groups that the tests address by position: items[0] belongs to
// single and has the teacher, items[1] and items[2] belong to twin and have none. Changing the
// order of the loop in SetUp breaks those indexes.
class ListCellTest : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
  int single = 0, twin = 0;  // lessons with one and with two groups
  int teacher = 0;

  void SetUp() override {
    single = SaveNewLesson(io, "MÜZİK", "MZ", 2).no;
    twin = SaveNewLesson(io, "RESİM", "RS", 3).no;
    // Has to agree with the two groups added for this lesson below, because the bold and maroon
    // checks depend on whether a lesson has one group or more.
    io.Lessons.Find(twin)->grc = 2;
    io.Lessons.Find(twin)->SX = 40;
    // This entry is what turns column 0 of twin's group rows red.
    io.Lessons.Find(twin)->PN[kShortPlacementSlot] = 1;
    teacher = SaveNewTeacher(io, "ALİ CAN", "MÜZİK").no;
    for (int lesson : {single, twin, twin}) {
      CommonType g;
      NewRecord(io.Groups, g);
      g.Lesson = lesson;
      g.Teacher = lesson == single ? teacher : 0;
      g.StCount = 12;
      AddRecord(io.Groups, g);
    }
  }

  // The list holds column kinds, while the tests pass column positions. The two agree up to 6, but
  // position 7 shows kind 10, the teacher's name.
  TViewObj GroupView() {
    TViewObj v;
    v.SetUp(EntityKind::Group, {0, 1, 2, 3, 4, 5, 6, 10});
    for (const CommonType& g : io.Groups.items) v.AddRow(g.No);
    return v;
  }
};

// ListCellLook takes the row before the column. Row 0 is the header, so the first record stands in
// row 1.
TEST_F(ListCellTest, HeaderShowsTheCaptionOfTheColumnKind) {
  TViewObj v;
  v.SetUp(EntityKind::Lesson, {0, 1, 9});
  const CellLook h = ListCellLook(io, v, 0, 1);
  EXPECT_TRUE(h.header);
  EXPECT_EQ(h.text, "Dersin Adı");
  EXPECT_EQ(h.background, kSkyBlue);
  EXPECT_EQ(ListCellLook(io, v, 0, 2).text, "");  // kind 9 has no lesson caption
  // The caption is centred: (40 - 30) / 2 = 5 and (40 - 38) / 2 = 1. For a caption of 50 the same
  // sum would be negative, so the result is held at 1.
  EXPECT_EQ(HeaderTextX(40, 30), 5);
  EXPECT_EQ(HeaderTextX(40, 38), 1);  // a caption wider than the column starts at 1
  EXPECT_EQ(HeaderTextX(40, 50), 1);
}

// Row 1 is asked for although no row was added, so the look has to come from the empty case and
// not from a record.
TEST_F(ListCellTest, EmptyListPaintsOneBlankRow) {
  TViewObj v;
  v.SetUp(EntityKind::Lesson, {0, 1});
  const CellLook c = ListCellLook(io, v, 1, 1);
  EXPECT_EQ(c.text, "");
  EXPECT_EQ(c.background, kSilver);
}

// The second argument of AddRow marks the row here. Only twin is added with 1, so single in row 1
// stays black.
TEST_F(ListCellTest, MarkedLessonRowIsRed) {
  TViewObj v;
  v.SetUp(EntityKind::Lesson, {0, 1, 3, 5});
  v.AddRow(single);
  v.AddRow(twin, 1);
  EXPECT_EQ(ListCellLook(io, v, 1, 1).foreground, kBlack);
  EXPECT_EQ(ListCellLook(io, v, 2, 1).foreground, kRed);
  EXPECT_EQ(ListCellLook(io, v, 2, 0).text, "2");
  // Position 3 is column kind 5, which shows the 40 given to twin in SetUp.
  EXPECT_EQ(ListCellLook(io, v, 2, 3).text, "40");
  EXPECT_FALSE(ListCellLook(io, v, 2, 1).selected) << "the current row is the grid's to show";
}

// Bold depends on two things at once, the column and the number of groups of the lesson. The loop
// covers all eight columns of both rows, so bold leaking into a neighbouring column or into twin's
// row is caught too.
TEST_F(ListCellTest, GroupColumnFourIsBoldForALessonWithOneGroup) {
  TViewObj v = GroupView();
  const int row_single = v.RowOf(io.Groups.items[0].No);
  const int row_twin = v.RowOf(io.Groups.items[1].No);
  for (int col = 0; col < 8; ++col) {
    EXPECT_EQ(ListCellLook(io, v, row_single, col).bold, col == 4) << col;
    EXPECT_FALSE(ListCellLook(io, v, row_twin, col).bold) << col;
  }
  EXPECT_EQ(ListCellLook(io, v, row_single, 4).foreground, kBlack);  // Ö.S. with one group
  EXPECT_EQ(ListCellLook(io, v, row_twin, 4).foreground, kMaroon);
  EXPECT_EQ(ListCellLook(io, v, row_twin, 4).text, "40");
  EXPECT_EQ(ListCellLook(io, v, row_twin, 0).foreground, kRed);  // short placement allowed
  EXPECT_EQ(ListCellLook(io, v, row_single, 0).foreground, kBlack);
  EXPECT_EQ(ListCellLook(io, v, row_single, 2).x, 2);
  EXPECT_EQ(ListCellLook(io, v, row_single, 6).text, "12");
  EXPECT_EQ(ListCellLook(io, v, row_single, 6).foreground, kMaroon);
}

// The highlight is a teacher number kept in the view, not a row. Setting highlight_key changes the
// look of the cell without rebuilding the list.
TEST_F(ListCellTest, HighlightedTeacherIsShownSelected) {
  TViewObj v = GroupView();
  const int row = v.RowOf(io.Groups.items[0].No);
  EXPECT_EQ(ListCellLook(io, v, row, 7).text, "ALİ CAN");
  EXPECT_EQ(ListCellLook(io, v, row, 7).foreground, kBlack);
  EXPECT_FALSE(ListCellLook(io, v, row, 7).selected);
  v.highlight_key = teacher;
  EXPECT_TRUE(ListCellLook(io, v, row, 7).selected);
  EXPECT_FALSE(ListCellLook(io, v, row, 6).selected) << "only the teacher column";
  const int row_without = v.RowOf(io.Groups.items[1].No);
  // A group without a teacher holds 0, and 0 is also the key when nothing is highlighted. A plain
  // comparison of the two would show every such cell as selected.
  v.highlight_key = 0;
  EXPECT_FALSE(ListCellLook(io, v, row_without, 7).selected) << "no teacher is not a teacher";
}

// The ratio of the accessibility guidelines, whichever colour comes first.
TEST(Contrast, RatioOfRelativeLuminances) {
  // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance. Black and white give
  // 1.05 / 0.05 = 21, and a colour against itself gives 1. The expected values are rounded to two
  // decimals, hence the tolerance of 0.01 below.
  struct Case {
    Rgb a, b;
    double ratio;
  } cases[] = {
      {kBlack, kWhite, 21.0}, {kWhite, kBlack, 21.0}, {kSilver, kSilver, 1.0},
      {kBlack, kBlue, 2.44},  {kRed, kBlue, 2.15},    {kYellow, kSilver, 1.69},
      {kWhite, kBlue, 8.59},  {kRed, kWhite, 4.00},   {kMaroon, kSilver, 6.02},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01)
        << int(c.a.r) << "," << int(c.a.g) << "," << int(c.a.b) << " on " << int(c.b.r) << ","
        << int(c.b.g) << "," << int(c.b.b);
  }
}

// The mark colours column 0 only; the name cell stays black, unlike in a lesson row. With 1 and 4
// passed to AddRow, the last column has to read 5.
TEST_F(ListCellTest, TeacherRowsAreBlackWithMarksAndExtras) {
  TViewObj v;
  v.SetUp(EntityKind::Teacher, {0, 1, 2, 3, 6, 7});
  v.AddRow(teacher, 1, 4);
  EXPECT_EQ(ListCellLook(io, v, 1, 0).foreground, kRed);
  EXPECT_EQ(ListCellLook(io, v, 1, 2).foreground, kBlack);
  EXPECT_EQ(ListCellLook(io, v, 1, 3).text, "2");  // load: one 2-hour group
  EXPECT_EQ(ListCellLook(io, v, 1, 4).foreground, kMaroon);
  EXPECT_EQ(ListCellLook(io, v, 1, 5).text, "5");
}

// What the second argument of AddRow means depends on the entity kind. For a student it is a
// lesson number, and the last two columns show that lesson's name and its 3 hours; for a class it
// is a mark that turns column 0 red.
TEST_F(ListCellTest, StudentAndClassColumns) {
  const int clss = SaveNewClass(io, "9A", 4).no;
  const int student = SaveNewStudent(io, "15", "ECE", "9A").no;
  TViewObj v;
  v.SetUp(EntityKind::Student, {0, 1, 2, 3, 5, 6, 7});
  v.AddRow(student, twin);
  EXPECT_EQ(ListCellLook(io, v, 1, 1).text, "15");
  EXPECT_EQ(ListCellLook(io, v, 1, 3).text, "9A");
  EXPECT_EQ(ListCellLook(io, v, 1, 5).text, "RESİM");
  EXPECT_EQ(ListCellLook(io, v, 1, 6).text, "3");
  TViewObj c;
  c.SetUp(EntityKind::Class, {0, 1, 2});
  c.AddRow(clss, 1);
  EXPECT_EQ(ListCellLook(io, c, 1, 0).foreground, kRed);
  EXPECT_EQ(ListCellLook(io, c, 1, 2).text, "4");
}

TEST_F(ListCellTest, ProgramAndRoomColumns) {
  ProgType p;
  NewRecord(io.Progs, p, Date{2025, 9, 1});
  p.EduYear.set("2025-2026");
  p.Name.set("SEÇMELİ DERS PROGRAMI");
  AddRecord(io.Progs, p);
  TViewObj v;
  // The kinds are out of order on purpose of the check: position 1 shows kind 2, the school year,
  // and position 2 shows kind 1, the name. Mixing up position and kind would swap the two texts.
  v.SetUp(EntityKind::Program, {0, 2, 1});
  v.AddRow(p.No);
  EXPECT_EQ(ListCellLook(io, v, 0, 1).text, "Eğitim Yılı");
  EXPECT_EQ(ListCellLook(io, v, 1, 0).text, "1");
  EXPECT_EQ(ListCellLook(io, v, 1, 1).text, "2025-2026");
  EXPECT_EQ(ListCellLook(io, v, 1, 2).text, "SEÇMELİ DERS PROGRAMI");

  // The room's load in column 3 is the hours of the groups held there. One group of twin, a 3-hour
  // lesson, gives 3.
  const int room = SaveNewRoom(io, "LAB", "L").no;
  io.Groups.items[1].Room = room;  // a 3-hour group
  TViewObj r;
  r.SetUp(EntityKind::Room, {0, 1, 2, 3, 4});
  r.AddRow(room);
  EXPECT_EQ(ListCellLook(io, r, 1, 1).text, "LAB");
  EXPECT_EQ(ListCellLook(io, r, 1, 2).text, "L");
  EXPECT_EQ(ListCellLook(io, r, 1, 3).text, "3");
  EXPECT_EQ(ListCellLook(io, r, 1, 4).text, "");  // kind 4 paints nothing for rooms
  EXPECT_EQ(ListCellLook(io, r, 0, 4).text, "");
}

}  // namespace
}  // namespace tabloria
