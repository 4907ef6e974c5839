/*
 * Drives the list grid alone, with lessons as records and no screen around it. The view holds
 * record numbers, the grid shows them below a caption row and reports the current one, with 0 for
 * none. Each test sets up the view's columns and, where it has records, fills it before the grid
 * is built and refreshed. The search is a function passed in, which turns the typed text into a
 * record number.
 */
#include "screens/kit/list_grid.h"

#include <gtest/gtest.h>

#include <QTest>

#include "data/queries.h"
#include "data/school_entry.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

class ListGridTest : public ::testing::Test {
 protected:
  // The folder is declared first because io is built on its path, and so it is also removed last.
  testing::TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
  TViewObj view;

  void Fill() {
    // Clearing first lets the view be filled again without doubling its rows.
    view.ClearRows();
    for (const LessonType& l : io.Lessons.items) view.AddRow(l.No);
  }
};

TEST_F(ListGridTest, EmptyListShowsOneBlankRowAndNoRecord) {
  view.SetUp(EntityKind::Lesson, {0, 1, 2, 3});
  TListGrid grid(io, view);
  grid.SetColumnWidths({40, 250, 50, 30});
  grid.Refresh();
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.CurrentNo(), 0);
}

TEST_F(ListGridTest, SearchBoxSelectsTheFirstNameThatBeginsWithTheText) {
  for (const char* n : {"ÇİNCE", "İNGİLİZCE", "İSPANYOLCA", "MÜZİK"}) SaveNewLesson(io, n, n, 2);
  view.SetUp(EntityKind::Lesson, {0, 1});
  Fill();
  TListGrid grid(io, view);
  grid.SetColumnWidths({40, 250});
  // The function captures the fixture, which outlives the grid of the test.
  grid.SetSearch([this](const std::string& t) { return LessonByPrefix(io, t); });
  grid.show();
  grid.Refresh();
  grid.setFocus();
  EXPECT_EQ(grid.CurrentRowIndex(), 1);
  QTest::keyClicks(&grid, "i");  // opens the box with "İ"
  ASSERT_TRUE(grid.SearchBox()->isVisible());
  EXPECT_EQ(grid.SearchBox()->text(), "İ");
  // Two lessons begin with "İ", and the first in the list is taken. Adding "S" rules it out and
  // moves the selection on.
  EXPECT_EQ(grid.CurrentNo(), LessonNoByName(io, "İNGİLİZCE"));
  QTest::keyClicks(grid.SearchBox(), "s");
  EXPECT_EQ(grid.SearchBox()->text(), "İS");
  EXPECT_EQ(grid.CurrentNo(), LessonNoByName(io, "İSPANYOLCA"));
  QTest::keyClicks(grid.SearchBox(), "x");  // nothing begins with İSX: selection stays
  EXPECT_EQ(grid.CurrentNo(), LessonNoByName(io, "İSPANYOLCA"));
  QTest::keyClick(grid.SearchBox(), Qt::Key_Return);
  EXPECT_FALSE(grid.SearchBox()->isVisible());
}

TEST_F(ListGridTest, SelectByNumberAndEnter) {
  for (const char* n : {"A", "B", "C"}) SaveNewLesson(io, n, n, 2);
  view.SetUp(EntityKind::Lesson, {0, 1});
  Fill();
  TListGrid grid(io, view);
  grid.SetColumnWidths({40, 250});
  grid.Refresh();
  int seen = -1;
  // The signal is connected after the refresh, so the number seen can come only from the selection
  // below.
  QObject::connect(&grid, &TListGrid::currentNoChanged, [&](int no) { seen = no; });
  EXPECT_TRUE(grid.SelectByNumber(LessonNoByName(io, "C")));
  EXPECT_EQ(grid.CurrentRowIndex(), 3);
  EXPECT_EQ(seen, LessonNoByName(io, "C"));
  // An unknown number is refused and leaves the cursor on row 3.
  EXPECT_FALSE(grid.SelectByNumber(999));
  EXPECT_EQ(grid.CurrentRowIndex(), 3);
  bool entered = false;
  QObject::connect(&grid, &TListGrid::enterPressed, [&] { entered = true; });
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace tabloria
