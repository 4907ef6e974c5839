/*
 * Drives the program list, its edit dialog and the copy dialog with simulated keys and clicks,
 * then compares what the widgets show, what the shared io holds in memory and what Reload() reads
 * back from disk. The fixture builds the list and the edit dialog on one io, so a grid row, a
 * record number and a saved program can be checked against each other. Tests that need more than
 * the starting program add them before the dialog is shown. A ModalAnswer has to exist before the
 * key or click that opens its dialog, because that call returns only once the dialog has closed.
 */
#include <QLineEdit>
#include <QPushButton>

#include "app/programs.h"
#include "screen_fixture.h"
#include "screens/kit/list_grid.h"
#include "screens/system/prog_form.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::ModalAnswer;

class ProgFormTest : public testing::ScreenTest {
 protected:
  // Programs 1..n, with program 1 current.
  void AddPrograms(int n) {
    // Starts at 2 because the fixture's io already holds program 1: AddPrograms(3) adds two
    // programs and leaves three.
    for (int i = 2; i <= n; ++i) AddProgram(io, "2020-2021", "PROGRAM " + std::to_string(i));
    io.SaveAll();
  }
  // Find's result is used unchecked, so no must be an existing program. The name comes back as a
  // string of its own and can outlive a temporary TIOObj passed in.
  std::string NameOf(const TIOObj& o, int no) { return o.Progs.Find(no)->Name.get(); }

  // Declared before form, whose constructor takes it; members are built in this order and
  // destroyed in reverse.
  TProgEditForm edit{io};
  TProgForm form{io, edit};
};

TEST_F(ProgFormTest, AddTypesThroughTheInputRulesAndF4Adds) {
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_EQ(form.ProgGrid()->view().RowCount(), 1);
  EXPECT_FALSE(form.DeleteBtn()->isEnabled());  // row 1 carries the institution code
  EXPECT_TRUE(form.EditBtn()->isEnabled());
  EXPECT_FALSE(form.AddBtn()->isEnabled());
  // The slash, the space and the letters are dropped as they are typed, and no dash is put in
  // their place, so eight digits remain.
  testing::TypeText(form.YearEd(), "2025/2026 yılı");
  EXPECT_EQ(form.YearEd()->text(), "20252026");
  form.YearEd()->clear();
  // Ten characters are typed and nine stay: the last 0 is cut off.
  testing::TypeText(form.YearEd(), "2025-20260");
  EXPECT_EQ(form.YearEd()->text(), "2025-2026");
  EXPECT_FALSE(form.AddBtn()->isEnabled());  // the name is still empty
  testing::TypeText(form.NameEd(), "  ");
  EXPECT_FALSE(form.AddBtn()->isEnabled()) << "a blank name is no name";
  QTest::keyClick(&form, Qt::Key_F4);  // refused while "Kaydet" is disabled
  EXPECT_EQ(form.ProgGrid()->view().RowCount(), 1);
  // Removes the two blanks typed above, which would otherwise stand before the name.
  form.NameEd()->clear();
  testing::TypeText(form.NameEd(), "yıl içi seçmeli");
  EXPECT_EQ(form.NameEd()->text(), "YIL İÇİ SEÇMELİ");
  QTest::keyClick(form.NameEd(), Qt::Key_F4);
  EXPECT_EQ(form.ProgGrid()->view().RowCount(), 2);
  EXPECT_TRUE(form.YearEd()->text().isEmpty());
  const int added = form.ProgGrid()->view().RecordAt(2);
  EXPECT_EQ(NameOf(io, added), "YIL İÇİ SEÇMELİ");
  EXPECT_EQ(io.Progs.Find(added)->Current, 0);
  // "Kapat" still writes the catalogue.
  QTest::mouseClick(form.CloseBtn(), Qt::LeftButton);
  // Closing ends with Rejected although the new program is saved; Accepted is the result when F5
  // opens a program.
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(NameOf(Reload(), added), "YIL İÇİ SEÇMELİ");
}

TEST_F(ProgFormTest, EnterAndDoubleClickEditTheSelectedProgramAndIptalKeepsIt) {
  AddPrograms(2);
  ASSERT_TRUE(testing::ShowActive(&form));
  {
    ModalAnswer cancel("TProgEditForm", [&](QDialog* d) {
      EXPECT_EQ(edit.NameEd()->text(), "PROGRAM 2");
      EXPECT_EQ(edit.YearEd()->text(), "2020-2021");
      testing::TypeText(edit.NameEd(), " b");
      QTest::keyClick(d, Qt::Key_Escape);
    });
    ClickRow(form.ProgGrid(), 2, 2, /*twice=*/true);
  }
  EXPECT_EQ(NameOf(io, 2), "PROGRAM 2");
  {
    ModalAnswer save("TProgEditForm", [&](QDialog* d) {
      EXPECT_EQ(edit.NameEd()->text(), "PROGRAM 2") << "the dialog opens on the stored texts";
      // The typed text is added to the stored one, so "PROGRAM 2" becomes "PROGRAM 2 B" after
      // upper-casing.
      testing::TypeText(edit.NameEd(), " b");
      edit.YearEd()->clear();
      EXPECT_FALSE(edit.OkBtn()->isEnabled()) << "no year, no \"Tamam\"";
      testing::TypeText(edit.YearEd(), "2021-2022");
      QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(form.ProgGrid(), Qt::Key_Return);
  }
  EXPECT_EQ(NameOf(io, 2), "PROGRAM 2 B");
  EXPECT_EQ(io.Progs.Find(2)->EduYear.get(), "2021-2022");
  EXPECT_EQ(form.ProgGrid()->CurrentNo(), 2);
}

TEST_F(ProgFormTest, SilFollowsTheRowOneRuleAndAsksFirst) {
  AddPrograms(3);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_FALSE(form.DeleteBtn()->isEnabled());
  QTest::keyClick(&form, Qt::Key_F7);  // nothing: row 1
  EXPECT_EQ(form.ProgGrid()->view().RowCount(), 3);
  // Going to row 3, back to 1 and to 3 again shows that the button follows the selection in both
  // directions.
  ClickRow(form.ProgGrid(), 3);
  EXPECT_TRUE(form.DeleteBtn()->isEnabled());
  ClickRow(form.ProgGrid(), 1);
  EXPECT_FALSE(form.DeleteBtn()->isEnabled());
  ClickRow(form.ProgGrid(), 3);
  {
    ModalAnswer no("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::keyClick(&form, Qt::Key_F7);
    EXPECT_TRUE(no.fired());
    EXPECT_EQ(form.ProgGrid()->view().RowCount(), 3);
  }
  ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  QTest::mouseClick(form.DeleteBtn(), Qt::LeftButton);
  EXPECT_TRUE(yes.fired());
  EXPECT_EQ(yes.caption(), "UYARI");
  EXPECT_EQ(form.ProgGrid()->view().RowCount(), 2);
  EXPECT_EQ(form.ProgGrid()->CurrentRowIndex(), 2);  // the last row, as row 3 is gone
  // The list is still open and the test saves nothing itself, so the deletion must already be on
  // disk.
  EXPECT_FALSE(Reload().Progs.Exists(3));
  EXPECT_TRUE(form.DeleteBtn()->isEnabled());
}

TEST_F(ProgFormTest, F5OpensTheSelectedProgram) {
  AddPrograms(2);
  ASSERT_TRUE(testing::ShowActive(&form));
  ClickRow(form.ProgGrid(), 2);
  QTest::keyClick(&form, Qt::Key_F5);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  const TIOObj disk = Reload();
  EXPECT_EQ(disk.CurrentProgNo, 2);
  EXPECT_EQ(disk.Progs.Find(1)->Current, 0);
}

TEST_F(ProgFormTest, CopyFormListsTheOtherProgramsAndImportsFromTheSelectedOne) {
  AddPrograms(2);
  OpenProgram(io, 2);
  io.LoadAll();  // creates the folder of program 2
  // Program 1 becomes the open one again, which leaves program 2 as the single entry the copy
  // dialog can list: its row 1 holds record 2.
  OpenProgram(io, 1);
  io.LoadAll();
  TProgCopyForm copy(io);
  ASSERT_TRUE(testing::ShowActive(&copy));
  ASSERT_EQ(copy.ProgGrid()->view().RowCount(), 1);
  EXPECT_EQ(copy.ProgGrid()->view().RecordAt(1), 2);
  QTest::mouseClick(copy.CopyBtn(), Qt::LeftButton);
  EXPECT_EQ(copy.result(), QDialog::Accepted);
  ASSERT_TRUE(testing::ShowActive(&copy));
  EXPECT_EQ(copy.result(), QDialog::Rejected) << "a new showing starts without the last result";
  QTest::mouseClick(copy.CancelBtn(), Qt::LeftButton);
  EXPECT_EQ(copy.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tabloria
