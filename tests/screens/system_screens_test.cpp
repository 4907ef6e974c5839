// The system screens: the backup lists, the net backup status, the main window's title and tiles,
// and the settings and password dialogs.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/settings.h"
#include "backup/local_backup.h"
#include "backup/net_backup.h"
#include "common/log.h"
#include "data/school_entry.h"
#include "engine/engine.h"
#include "question_answer.h"
#include "screen_fixture.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/style.h"
#include "screens/kit/warning_form.h"
#include "screens/system/app_hooks.h"
#include "screens/system/backup_form.h"
#include "screens/system/en_pass_form.h"
#include "screens/system/main_form.h"
#include "screens/system/net_backup_form.h"
#include "screens/system/option_form.h"
#include "screens/system/prog_form.h"
#include "screens/system/screen_set.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswer;

// Collects the log lines written while it lives.
class LogCapture {
 public:
  // The sink holds a pointer to this object, so the capture has to stay where it is for as long as
  // it is installed. The pieces are string views and are copied into one line,
  // "class|source|text", the form that callers search for.
  LogCapture() {
    SetLogSink([this](std::string_view cls, std::string_view source, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::string(cls) + "|" + std::string(source) + "|" + std::string(text));
    });
  }
  // Replaces the sink with an empty one; otherwise the next log line would be written into a
  // destroyed object. A sink set earlier is not put back, so captures must not overlap.
  ~LogCapture() { SetLogSink({}); }
  // Finds part of a line, so "TBackupForm|UndoClick|" matches whatever reason follows it.
  bool Has(const std::string& part) {
    std::lock_guard lock(mutex_);
    for (const std::string& l : lines_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  // Guards lines_ both in the sink and in Has, so a line logged from another thread cannot arrive
  // in the middle of a search.
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

class SystemScreensTest : public testing::ScreenTest {};

TEST_F(SystemScreensTest, AMouseClickOnABackupFileEnablesGeriAlAndSil) {
  // Tried with a single file and with two; the row clicked is the last one, 0 or 1.
  for (int files : {1, 2}) {
    SCOPED_TRACE(files);
    fs::create_directories(tmp / "d");
    for (int i = 0; i < files; ++i) {
      testing::WriteFileBytes(tmp / "d" / ("YEDEK" + std::to_string(i) + ".zip"), "x");
    }
    TBackupForm form(io);
    ASSERT_TRUE(testing::ShowActive(&form));
    form.SetFolder(tmp / "d");
    EXPECT_FALSE(form.btnUndo()->isEnabled());
    testing::ClickRow(form.FileListBox1(), files - 1, 0);
    EXPECT_TRUE(form.btnUndo()->isEnabled());
    EXPECT_TRUE(form.btnDel()->isEnabled());
    form.reject();
    // The next round has to start with an empty folder, or its row count would depend on this one.
    fs::remove_all(tmp / "d");
  }
}

TEST_F(SystemScreensTest, ADamagedBackupIsRefusedInTurkishAndTheReasonIsLogged) {
  SaveNewLesson(io, "MÜZİK", "MZ", 2);
  // SaveBackup is given the folder and not io, so the new lesson has to be on disk first.
  io.SaveAll();
  SaveBackup(io.ProgramFolder, io.ProgramFolder / "TAM.zip");
  const std::string whole = testing::ReadFileBytes(io.ProgramFolder / "TAM.zip");
  // A zip file keeps its central directory at the end, so the first half of one has entries but no
  // directory to open it by.
  testing::WriteFileBytes(io.ProgramFolder / "KESIK.zip", whole.substr(0, whole.size() / 2));
  // Taken after both zip files are written, so any later difference comes from the restore.
  const std::string before = testing::SnapshotTree(io.ProgramFolder);
  LogCapture log;
  TBackupForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  // The folder also lists "TAM.zip", so the row is looked up by name and not assumed.
  const QList<QListWidgetItem*> cut = form.FileListBox1()->findItems("KESIK.zip", Qt::MatchExactly);
  ASSERT_EQ(cut.size(), 1);
  testing::ClickRow(form.FileListBox1(), form.FileListBox1()->row(cut[0]), 0);
  const QString said = testing::AnswerQuestion(true, [&] {
                         QTest::mouseClick(form.btnUndo(), Qt::LeftButton);
                       }).then;
  EXPECT_EQ(said, kMsgRestoreRefused);
  EXPECT_TRUE(log.Has("TBackupForm|UndoClick|"));
  // A refused restore must leave every file as it was, not half replaced.
  EXPECT_EQ(testing::SnapshotTree(io.ProgramFolder), before);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);  // nothing was restored: no reload
}

// The main window with its real screens.
class ShellWindowTest : public testing::MainWindowTest {
 protected:
  // With a code stored and the password question off, FormActivate can return true without opening
  // a dialog that nobody answers.
  ShellWindowTest() {
    SetCode("4711");
    main_form.SetAskEntryPassword(false);
  }
};

TEST_F(ShellWindowTest, AfterTheOpenProgramIsDeletedTheTitleShowsTheProgramNowOpen) {
  ASSERT_TRUE(testing::ShowActive(&main_form));
  ASSERT_TRUE(main_form.FormActivate());
  // A second program, opened.
  std::unique_ptr<ModalAnswer> confirm;
  // RunCommand blocks while the program list is open, so the user's steps are prepared here: save
  // a second program with F4, select it in row 2 and open it with F5.
  ModalAnswer add("TProgForm", [&](QDialog* d) {
    auto* f = qobject_cast<TProgForm*>(d);
    testing::TypeText(f->YearEd(), "2027-2028");
    testing::TypeText(f->NameEd(), "ikinci program");
    QTest::keyClick(f, Qt::Key_F4);
    f->ProgGrid()->SetCurrentRowIndex(2);
    QTest::keyClick(f, Qt::Key_F5);  // opens it and closes with OK
  });
  main_form.RunCommand(MainCommand::Programs);
  ASSERT_TRUE(add.fired());
  // The title is the school year, a space and the name, which was typed in small letters and
  // stored in Turkish capitals.
  EXPECT_EQ(main_form.TitleText(), "2027-2028 İKİNCİ PROGRAM");
  // Deleting the open program opens the first one; the screen is left with "Kapat".
  ModalAnswer remove("TProgForm", [&](QDialog* d) {
    auto* f = qobject_cast<TProgForm*>(d);
    f->ProgGrid()->SetCurrentRowIndex(2);
    // Has to be waiting before the delete button is clicked, because that click does not return
    // until the question is answered.
    confirm = std::make_unique<ModalAnswer>("TWarningForm",
                                            [](QDialog* w) { QTest::keyClick(w, Qt::Key_Return); });
    QTest::mouseClick(f->DeleteBtn(), Qt::LeftButton);
    QTest::mouseClick(f->CloseBtn(), Qt::LeftButton);
  });
  main_form.RunCommand(MainCommand::Programs);
  ASSERT_TRUE(remove.fired());
  // Only the end is compared, since the first program's year is not fixed by this test.
  EXPECT_TRUE(QString::fromStdString(main_form.TitleText()).endsWith("SEÇMELİ DERS PROGRAMI"));
  // This title fits its label, so the label shows it uncut.
  EXPECT_EQ(main_form.TitleLabel()->text().toStdString(), main_form.TitleText());
}

TEST_F(ShellWindowTest, ALongProgramNameIsCutAtItsEndAndTheYearStays) {
  ProgType* p = io.Progs.Find(io.CurrentProgNo);
  // A hundred wide letters cannot fit the title label at this window width, so the name has to be
  // cut.
  p->Name.set(std::string(100, 'W'));
  const QString year = QString::fromStdString(p->EduYear.get());
  io.SaveAll();
  ASSERT_TRUE(testing::ShowActive(&main_form));
  ASSERT_TRUE(main_form.FormActivate());
  const QString shown = main_form.TitleLabel()->text();
  EXPECT_TRUE(shown.startsWith(year + " W")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();  // "…"
  // Measured in the label's own font: the text with its ellipsis must fit the area inside the
  // label's margins.
  EXPECT_LE(main_form.TitleLabel()->fontMetrics().horizontalAdvance(shown),
            main_form.TitleLabel()->contentsRect().width());
  // The long name must not widen the window in place of being cut.
  EXPECT_EQ(main_form.width(), 870);
}

TEST_F(ShellWindowTest, ClicksOnTilesAreLoggedLikeButtons) {
  LogCapture log;
  // Installed on the application, the filter sees the mouse events of child widgets too, which
  // matters because the click below lands on a label inside the tile.
  qApp->installEventFilter(new TClickLog(&main_form));
  ASSERT_TRUE(testing::ShowActive(&main_form));
  ASSERT_TRUE(main_form.FormActivate());
  QWidget* tile = main_form.Tile(MainCommand::Preparation);
  ASSERT_NE(tile, nullptr);
  // A click on the tile's caption; with no groups the tile only warns.
  auto labels = tile->findChildren<QLabel*>();
  // Protects labels.back(), which is undefined on an empty list.
  ASSERT_FALSE(labels.isEmpty());
  ModalAnswer warned("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  QTest::mouseClick(labels.back(), Qt::LeftButton);
  EXPECT_TRUE(warned.fired());
  // The log names the tile by its caption and object name, although the widget clicked was the
  // label.
  EXPECT_TRUE(
      log.Has("TMainForm|appEvntMsg|Clicked Program Hazırlama (PreparationTile) button "
              "on form TMainForm"));
}

TEST_F(ShellWindowTest, SettingsAndPasswordOpenCentredOnTheMainWindow) {
  main_form.move(40, 30);
  ASSERT_TRUE(testing::ShowActive(&main_form));
  auto centred = [this](QDialog* d) {
    // Compares the centres of the outer frames. The distance is |dx| + |dy|, so being off by one
    // pixel both ways gives 2 and passes, while 2 and 1 give 3 and fail; the slack absorbs the
    // rounding of centres to whole pixels.
    const QPoint gap = d->frameGeometry().center() - main_form.frameGeometry().center();
    return gap.manhattanLength() <= 2;
  };
  // All start as false, so a dialog that never opened counts as a failure.
  bool first = false, second = false, password = false;
  ModalAnswer a("TOptionForm", [&](QDialog* d) {
    first = centred(d);
    d->reject();
  });
  main_form.RunCommand(MainCommand::Settings);
  ASSERT_TRUE(a.fired());
  main_form.move(300, 200);  // the window moved since the screen was first shown
  // Lets the event loop deal with the move before the dialog is placed again.
  QTest::qWait(20);
  ModalAnswer b("TOptionForm", [&](QDialog* d) {
    second = centred(d);
    d->reject();
  });
  main_form.RunCommand(MainCommand::Settings);
  ModalAnswer c("TEnPassForm", [&](QDialog* d) {
    password = centred(d);
    d->reject();
  });
  // The fixture switched this question off; it is needed again for the password screen to open.
  main_form.SetAskEntryPassword(true);
  // The callback rejects the password screen, hence false.
  EXPECT_FALSE(main_form.FormActivate());
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(password);
}

// WCAG's contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b) {
  // Relative luminance, from 0 for black to 1 for white: each channel is scaled to 0..1, made
  // linear and weighted, and the three weights add up to 1.
  auto lum = [](const QColor& c) {
    auto ch = [](double v) {
      v /= 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * ch(c.red()) + 0.7152 * ch(c.green()) + 0.0722 * ch(c.blue());
  };
  const double x = lum(a), y = lum(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black and white
  // give 1.05 / 0.05 = 21, two equal colours give 1.
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST_F(SystemScreensTest, TheDisabledNoPromptCaptionStaysReadable) {
  SetEntryPassword(io.Global, "ABC");
  TEnPassEditForm edit(io);
  TEnPassForm form(io, edit);
  // Set before the form is shown, so that the check box takes its colours from the program's
  // palette and not from the platform's.
  form.setPalette(TabloriaPalette());
  ASSERT_TRUE(testing::ShowActive(&form));
  ASSERT_FALSE(form.NoPromptChk()->isEnabled());  // no password typed yet
  const QPalette& p = form.NoPromptChk()->palette();
  // Compares the palette's colours, not painted pixels.
  EXPECT_GE(Contrast(p.color(QPalette::Disabled, QPalette::WindowText),
                     p.color(QPalette::Disabled, QPalette::Window)),
            4.0);
  // Still visibly different from an enabled caption.
  EXPECT_NE(p.color(QPalette::Disabled, QPalette::WindowText),
            p.color(QPalette::Active, QPalette::WindowText));
}

class NetBackupStatusTest : public testing::ScreenTest {
 protected:
  NetBackupStatusTest() { SetCode("971"); }
};

TEST_F(NetBackupStatusTest, SaysWhenTheStoreIsNotSetUpOrCannotBeReached) {
  struct Case {
    std::string endpoint;
    std::string bucket;
    const char* message;
    const char* logged;  // part of the real reason in the log
  };
  // One case has no bucket at all, the other a bucket behind an address that refuses the
  // connection. "onnect" leaves out the first letter so that it matches in either case.
  const Case cases[] = {
      {"", "", kMsgStoreNotConfigured, "backup_bucket yok"},
      {"http://127.0.0.1:1", "yedek", kMsgStoreUnreachable, "onnect"},  // refused connection
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    S3Connection conn;
    conn.endpoint = c.endpoint;
    conn.access_key_id = "S3RVER";
    conn.secret_access_key = "S3RVER";
    // Keeps the attempt short if the connection is not refused at once.
    conn.connect_timeout = 2;
    TAWS3ClientNetBackup client(conn, c.bucket);
    // The form works on the client, which is declared first and therefore outlives it.
    TfrmBackupManager form(io, client);
    // Has to be in place before the form is shown, because showing it already tries to list the
    // backups and logs the reason.
    LogCapture log;
    ASSERT_TRUE(testing::ShowActive(&form));
    EXPECT_EQ(form.lblDurum()->text(), QString::fromUtf8(c.message));
    EXPECT_TRUE(log.Has(std::string("TfrmBackupManager|List|")));
    EXPECT_TRUE(log.Has(c.logged));
    QString said;
    {
      // Pressing the list button reports the same failure in a message box as well as in the
      // label; the inner scope ends this answer before the form is closed.
      ModalAnswer box("TWarningForm", [&](QDialog* d) {
        said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
        QTest::keyClick(d, Qt::Key_Return);
      });
      form.btnListele()->click();
    }
    EXPECT_EQ(said, QString::fromUtf8(c.message));
    // A failed listing must not look like a store that was reached and holds no backups.
    EXPECT_NE(said, QString::fromUtf8(kMsgNothingListed));
    form.reject();
  }
}

}  // namespace
}  // namespace tabloria
