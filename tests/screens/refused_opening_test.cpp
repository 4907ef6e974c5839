// A program whose opening is refused (a list file lost) through the real main window: whatever the
// user clicks, and however the window is closed, nothing of the program is saved or backed up; a
// backup restored from the backup screen opens again.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>

#include "app/main_commands.h"
#include "backup/local_backup.h"
#include "common/dates.h"
#include "engine/engine.h"
#include "list_screen_helpers.h"
#include "question_answer.h"
#include "screens/kit/warning_form.h"
#include "screens/system/backup_form.h"
#include "screens/system/main_form.h"
#include "screens/system/net_backup_form.h"
#include "screens/system/screen_set.h"
#include "support/cli_runner.h"
#include "support/modal_helper.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswer;
using testing::WarningOf;

QString TextOf(QDialog* box) {
  return qobject_cast<TWarningForm*>(box)->TextArea()->toPlainText();
}

class RefusedOpeningTest : public ::testing::Test {
 protected:
  // A saved demo school with a backup beside it, then its student list lost.
  void SetUp() override {
    Cli({"demo", "--students", "120"});
    program = CurrentProgramFolder(folders).lexically_normal();
    Cli({"backup", (program / "SAGLAM.zip").string()});
    ASSERT_TRUE(fs::remove(program / "student.tbr"));
    before = testing::SnapshotTree(tmp.path());
    main_form.SetAskEntryPassword(false);
  }

  void Cli(const std::vector<std::string>& args) {
    const testing::CliRun r = testing::RunCli(tmp.path(), args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
  }

  // Shows the window as the program starts it; returns what the refused opening said.
  QString Start() {
    QString said;
    ModalAnswer told("TWarningForm", [&](QDialog* d) {
      said = TextOf(d);
      QTest::keyClick(d, Qt::Key_Return);
    });
    main_form.show();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return told.fired() && !QApplication::activeModalWidget(); }));
    return said;
  }

  void Click(MainCommand c) { QTest::mouseClick(main_form.Tile(c), Qt::LeftButton); }

  fs::path DailyBackup() const { return program / "yedekler" / DailyBackupName(Today()); }

  testing::TempDir tmp;
  Folders folders = Folders::Under(tmp.path());
  // No object store is set up: the net backup screen lists nothing and reaches no network.
  testing::ScopedEnv no_key{"AWS_ACCESS_KEY_ID", nullptr};
  testing::ScopedEnv no_secret{"AWS_SECRET_ACCESS_KEY", nullptr};
  fs::path program;
  std::string before;
  TIOObj io{folders};
  TEngine engine{io};
  TMainForm main_form{io, engine};
  TScreenSet screens{io, engine, main_form};
};

TEST_F(RefusedOpeningTest, NoTileAndNoClosingWritesAnythingOfTheProgram) {
  const QString said = Start();
  EXPECT_TRUE(said.startsWith("Program açılamadı")) << said.toStdString();
  EXPECT_TRUE(said.contains("student.tbr")) << said.toStdString();
  EXPECT_FALSE(io.IsOpen());
  EXPECT_TRUE(main_form.isVisible());

  // "Yedekleme" lists the program's backups but makes none of a program that did not open.
  QString backup_said;
  ModalAnswer backup_screen("TBackupForm", [&](QDialog* d) {
    auto* form = static_cast<TBackupForm*>(d);
    EXPECT_EQ(form->Folder(), program);
    EXPECT_EQ(form->FileListBox1()->findItems("SAGLAM.zip", Qt::MatchExactly).size(), 1);
    testing::TypeText(form->Edit1(), "YENI");
    backup_said = WarningOf([&] { QTest::mouseClick(form->btnSave(), Qt::LeftButton); });
    QTest::mouseClick(form->btnClose(), Qt::LeftButton);
  });
  Click(MainCommand::Backup);
  EXPECT_TRUE(backup_screen.fired());
  EXPECT_EQ(backup_said, kMsgBackupNotOpened);

  // "Net Yedekleme" opens for a restore, but sends nothing to the store.
  QString net_said;
  ModalAnswer net_screen("TfrmBackupManager", [&](QDialog* d) {
    auto* form = static_cast<TfrmBackupManager*>(d);
    testing::TypeText(form->edtYedekAdi(), "YENI");
    net_said = WarningOf([&] { QTest::mouseClick(form->btnSunucuyaYedekle(), Qt::LeftButton); });
    QTest::mouseClick(form->btnKapat(), Qt::LeftButton);
  });
  Click(MainCommand::NetBackup);
  EXPECT_TRUE(net_screen.fired());
  EXPECT_EQ(net_said, kMsgBackupNotOpened);

  for (MainCommand c : {MainCommand::Programs, MainCommand::Printing, MainCommand::Support}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(WarningOf([&] { Click(c); }), kMsgProgramNotOpened);
  }
  EXPECT_FALSE(io.IsOpen());

  EXPECT_TRUE(main_form.close());
  EXPECT_EQ(testing::SnapshotTree(tmp.path()), before) << "the home is byte-identical";
  EXPECT_FALSE(fs::exists(DailyBackup()));
}

TEST_F(RefusedOpeningTest, GeriAlAsksFirstThenTheRestoredProgramOpens) {
  Start();
  testing::Answered no, yes;
  std::string after_no;
  ModalAnswer backup_screen("TBackupForm", [&](QDialog* d) {
    auto* form = static_cast<TBackupForm*>(d);
    const auto found = form->FileListBox1()->findItems("SAGLAM.zip", Qt::MatchExactly);
    if (found.size() == 1) {
      form->FileListBox1()->setCurrentItem(found[0]);
      const auto undo = [&] { QTest::mouseClick(form->btnUndo(), Qt::LeftButton); };
      no = testing::AnswerQuestion(false, undo);
      after_no = testing::SnapshotTree(tmp.path());
      yes = testing::AnswerQuestion(true, undo);
    } else {
      ADD_FAILURE() << "SAGLAM.zip is not listed";
    }
    QTest::mouseClick(form->btnClose(), Qt::LeftButton);
  });
  Click(MainCommand::Backup);
  EXPECT_TRUE(backup_screen.fired());
  EXPECT_TRUE(no.question.startsWith("Açılamayan program \"SAGLAM.zip\" yedeğiyle"))
      << no.question.toStdString();
  EXPECT_TRUE(after_no == before) << "\"İptal\" changes nothing";
  EXPECT_EQ(yes.then, "Geri alma işlemi tamamlanmıştır.");

  EXPECT_TRUE(io.IsOpen()) << "the window opened the restored program";
  EXPECT_EQ(io.Students.Count(), 120);
  EXPECT_FALSE(main_form.TitleText().empty());
  EXPECT_TRUE(main_form.close());
  EXPECT_TRUE(fs::exists(DailyBackup()));
}

}  // namespace
}  // namespace tabloria
