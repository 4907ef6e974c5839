/*
 * Exercises the two system screens that delete or replace program data, maintenance and backup,
 * through key presses and clicks on a program in a temporary folder. A test saves records, acts on
 * the form and then compares what the widgets show, what io holds in memory and what Reload reads
 * back from disk. A warning box blocks the click that raises it, so the ModalAnswer is created
 * first and shares a block with that click. State carries on from step to step within a test: a
 * selection, a backup or an earlier restore decides what the next click does.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <filesystem>

#include "app/main_commands.h"
#include "data/school_entry.h"
#include "question_answer.h"
#include "screen_fixture.h"
#include "screens/kit/warning_form.h"
#include "screens/system/backup_form.h"
#include "screens/system/maintenance_form.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswer;

class MaintenanceFormTest : public testing::ScreenTest {};

TEST_F(MaintenanceFormTest, TamamWaitsForAnItemThenRunsItAndSaves) {
  SaveNewLesson(io, "MÜZİK", "MZ", 2);
  SaveNewClass(io, "9A", 4);
  io.SaveAll();
  TMaintenanceForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_FALSE(form.OkBtn()->isEnabled());
  // With the OK button disabled, Return must not get past it by way of the dialog's default key
  // handling.
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Item(1)->text(), "Öğretmen Ders Atamalarınıi Sil");
  QTest::mouseClick(form.Item(4), Qt::LeftButton);
  EXPECT_TRUE(form.OkBtn()->isEnabled());
  // Emptying the whole program asks first; "İptal" keeps everything and the screen open.
  {
    ModalAnswer no("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(form.OkBtn(), Qt::LeftButton);
  }
  EXPECT_TRUE(form.isVisible());
  // The refusal is checked in both places: the lessons in the files, the classes in memory.
  EXPECT_EQ(Reload().Lessons.items.size(), 1u);
  EXPECT_EQ(io.Classes.items.size(), 1u);
  {
    QString asked;
    ModalAnswer yes("TWarningForm", [&](QDialog* d) {
      asked = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::mouseClick(form.OkBtn(), Qt::LeftButton);
    // Checked inside the block, while the text captured by the answer is still in scope.
    EXPECT_TRUE(asked.endsWith("silinecek !")) << asked.toStdString();
  }
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const TIOObj disk = Reload();
  EXPECT_TRUE(disk.Lessons.items.empty());
  EXPECT_TRUE(disk.Classes.items.empty());
  EXPECT_EQ(disk.Progs.items.size(), 1u);  // the catalogue stays
  // The next showing starts with no item chosen.
  ASSERT_TRUE(testing::ShowActive(&form));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(form.Item(i)->isChecked());
  EXPECT_FALSE(form.OkBtn()->isEnabled());
  QTest::mouseClick(form.CancelBtn(), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

class BackupFormTest : public testing::ScreenTest {
 protected:
  QStringList Files(const TBackupForm& form) {
    QStringList names;
    for (int i = 0; i < form.FileListBox1()->count(); ++i) {
      names << form.FileListBox1()->item(i)->text();
    }
    return names;
  }
};

TEST_F(BackupFormTest, NameBoxTakesOnlyCapitalsAndDigits) {
  TBackupForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Traced by hand: "yedek 1" loses its space; "ışık" loses the ş while both dotless ı become I,
  // giving IIK. A dotted i is dropped, not turned into I, so the third input leaves nothing. The
  // long input keeps 25 letters (no I) and is cut after five digits, which makes 30 characters.
  for (const Case& c :
       {Case{"yedek 1", "YEDEK1"}, Case{"ışık", "IIK"}, Case{"i-ş_ç.ğ/ü", ""},
        Case{"abcdefghijklmnopqrstuvwxyz0123456789", "ABCDEFGHJKLMNOPQRSTUVWXYZ01234"}}) {
    form.Edit1()->clear();
    testing::TypeText(form.Edit1(), QString::fromUtf8(c.typed));
    EXPECT_EQ(form.Edit1()->text(), QString::fromUtf8(c.shown)) << c.typed;
    // The first byte of shown is 0 just for the empty string, so the save button has to be enabled
    // exactly when some character got through.
    EXPECT_EQ(form.btnSave()->isEnabled(), *c.shown != 0) << c.typed;
  }
}

TEST_F(BackupFormTest, SaveRestoreAndDelete) {
  SaveNewLesson(io, "MÜZİK", "MZ", 2);
  io.SaveAll();
  TBackupForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_EQ(form.Folder(), io.ProgramFolder);
  EXPECT_FALSE(form.btnSave()->isEnabled());
  EXPECT_FALSE(form.btnUndo()->isEnabled());
  EXPECT_FALSE(form.btnDel()->isEnabled());
  // The underscore is dropped and the letters are raised while typing, which is why the file is
  // later expected as HAFTA1.zip.
  testing::TypeText(form.Edit1(), "hafta_1");
  QString saved_as;
  {
    testing::ModalAnswer told("TWarningForm", [&](QDialog* d) {
      saved_as = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      d->accept();
    });
    QTest::mouseClick(form.btnSave(), Qt::LeftButton);
  }
  EXPECT_EQ(saved_as, "Yedek \"HAFTA1.zip\" adıyla kaydedildi.");
  EXPECT_EQ(Files(form), QStringList{"HAFTA1.zip"});
  EXPECT_TRUE(form.Edit1()->text().isEmpty());
  EXPECT_FALSE(form.btnSave()->isEnabled());
  EXPECT_TRUE(fs::exists(io.ProgramFolder / "HAFTA1.zip"));

  // Later work is undone by "Geri Al".
  SaveNewLesson(io, "RESİM", "RS", 2);
  io.SaveAll();
  form.FileListBox1()->setCurrentRow(0);
  EXPECT_TRUE(form.btnUndo()->isEnabled());
  EXPECT_TRUE(form.btnDel()->isEnabled());
  // It asks first, naming the program and the backup; "İptal" keeps the later work.
  const auto undo = [&] { QTest::mouseClick(form.btnUndo(), Qt::LeftButton); };
  const testing::Answered kept = testing::AnswerQuestion(false, undo);
  EXPECT_TRUE(
      kept.question.startsWith(QString::fromStdString("Açık program (" + ProgramTitle(io) + ")")))
      << kept.question.toStdString();
  EXPECT_TRUE(kept.question.contains("\"HAFTA1.zip\" yedeğiyle değiştirilecek"));
  EXPECT_TRUE(kept.question.contains("bütün değişiklikler kaybolacak"));
  // A declined question must not be followed by a second box.
  EXPECT_TRUE(kept.then.isEmpty());
  EXPECT_EQ(Reload().Lessons.items.size(), 2u);
  EXPECT_EQ(testing::AnswerQuestion(true, undo).then, "Geri alma işlemi tamamlanmıştır.");
  EXPECT_EQ(Reload().Lessons.items.size(), 1u);

  // "Sil" asks; İptal keeps the file.
  QString said;
  {
    ModalAnswer no("TWarningForm", [&](QDialog* d) {
      said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(form.btnDel(), Qt::LeftButton);
  }
  EXPECT_TRUE(said.contains("konumundaki yedek silinecek!"));
  EXPECT_TRUE(said.endsWith("Devam etmek istiyormusunuz?"));
  EXPECT_EQ(Files(form), QStringList{"HAFTA1.zip"});
  EXPECT_FALSE(form.btnDel()->isEnabled());  // the list was refreshed: nothing selected
  // The delete button is off without a selection, so the row is chosen again before the second
  // try.
  form.FileListBox1()->setCurrentRow(0);
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    QTest::mouseClick(form.btnDel(), Qt::LeftButton);
  }
  EXPECT_TRUE(Files(form).isEmpty());
  EXPECT_FALSE(fs::exists(io.ProgramFolder / "HAFTA1.zip"));

  // After a restore the screen closes with OK, however it is closed.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // A new showing forgets the earlier restore, so closing it now gives Rejected where the previous
  // close gave Accepted.
  ASSERT_TRUE(testing::ShowActive(&form));
  QTest::mouseClick(form.btnClose(), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(BackupFormTest, TheFolderListMovesIntoAndOutOfFolders) {
  fs::create_directories(tmp / "disk" / "yedek");
  testing::WriteFileBytes(tmp / "disk" / "yedek" / "ESKI.zip", "x");
  testing::WriteFileBytes(tmp / "disk" / "not-a-backup.txt", "x");
  TBackupForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  form.SetFolder(tmp / "disk");
  QListWidget* dirs = form.DirectoryListBox1();
  // The two rows are ".." and "yedek"; the text file beside them must appear in neither list.
  ASSERT_EQ(dirs->count(), 2);
  EXPECT_EQ(dirs->item(0)->text(), "..");
  EXPECT_TRUE(Files(form).isEmpty());
  testing::ClickRow(dirs, 1, 0, /*twice=*/true);
  EXPECT_EQ(form.Folder(), tmp / "disk" / "yedek");
  EXPECT_EQ(Files(form), QStringList{"ESKI.zip"});
  // Row 0 is "..", so Return on it climbs back, the keyboard counterpart of the double click
  // above.
  dirs->setCurrentRow(0);
  QTest::keyClick(dirs, Qt::Key_Return);
  EXPECT_EQ(form.Folder(), tmp / "disk");
}

}  // namespace
}  // namespace tabloria
