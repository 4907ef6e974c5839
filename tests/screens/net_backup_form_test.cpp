/*
 * Runs the network backup screen against an S3 server process started by the fixture, so that
 * saving, listing, restoring and deleting go through the actual client. The fixture saves a
 * program with one lesson under the code 971; tests add a lesson or remove a file, act on the
 * screen and use Reload to see what a restore brought back. One click can raise two warning boxes
 * in a row, which BoxAnswers answers in order while recording their texts. Where a special state
 * is under test, the backups are first made in the ordinary one, and the form is hidden and shown
 * again after the change.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

#include "app/settings.h"
#include "backup/local_backup.h"
#include "backup/s3rver_fixture.h"
#include "data/data_error.h"
#include "data/school_entry.h"
#include "screen_fixture.h"
#include "screens/kit/warning_form.h"
#include "screens/system/net_backup_form.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

using testing::ModalAnswer;

// Answers the warning boxes that come one after another: true presses "Tamam", false "İptal".
// Keeps what each box said.
class BoxAnswers {
 public:
  // Waits for the first box at once, so the object must be created before the click that raises
  // it.
  explicit BoxAnswers(std::vector<bool> answers) : answers_(std::move(answers)) { Next(); }
  const std::vector<QString>& said() const { return said_; }

 private:
  // Puts the next answer in place while the current one is still running. For {true, true} the
  // constructor installs the first answer; the first box records its text and calls Next, which
  // moves that answer to previous_ and installs the second; the second box finds two texts for two
  // answers, and Next returns at once. With an empty list nothing is installed.
  void Next() {
    if (said_.size() == answers_.size()) return;
    previous_ = std::move(current_);  // may be the answer running now: keep it alive
    current_ = std::make_unique<ModalAnswer>("TWarningForm", [this](QDialog* d) {
      auto* box = qobject_cast<TWarningForm*>(d);
      said_.push_back(box != nullptr ? box->TextArea()->toPlainText() : d->windowTitle());
      const bool ok = answers_[said_.size() - 1];
      // Comes before the key press, because closing this box can bring up the next one before
      // keyClick returns.
      Next();
      QTest::keyClick(d, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
  }
  // Declared before the ModalAnswers, whose handler uses both vectors, so the vectors are
  // destroyed after them.
  std::vector<bool> answers_;
  std::vector<QString> said_;
  std::unique_ptr<ModalAnswer> current_, previous_;
};

class NetBackupFormTest : public testing::ScreenTest {
 protected:
  // The form already exists when this body runs, since members are initialised first; the code and
  // the lesson therefore reach io before the first showing, not before the form is built.
  NetBackupFormTest() {
    SetCode("971");
    SaveNewLesson(io, "MÜZİK", "MZ", 2);
    io.SaveAll();
  }
  QStringList Names() const {
    QStringList names;
    // Column 1 holds the name; column 0 holds the row's number.
    for (int i = 0; i < form.lvFile()->topLevelItemCount(); ++i) {
      names << form.lvFile()->topLevelItem(i)->text(1);
    }
    return names;
  }
  // Clears first because typing adds to what is there. A test that expects a box must have its
  // BoxAnswers ready before calling this.
  void SaveAs(const QString& name) {
    form.edtYedekAdi()->clear();
    testing::TypeText(form.edtYedekAdi(), name);
    QTest::mouseClick(form.btnSunucuyaYedekle(), Qt::LeftButton);
  }

  // Declared in order of dependence: the client needs the running server's connection and the form
  // needs the client, and they go away in reverse.
  testing::S3rverProcess server{{"yedek"}};
  TAWS3ClientNetBackup client{server.Connection(), "yedek"};
  TfrmBackupManager form{io, client};
};

TEST_F(NetBackupFormTest, SavesRestoresAndDeletesBackupsOfTheInstitution) {
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_FALSE(form.pnlKurumKodu()->isVisible());
  EXPECT_TRUE(Names().isEmpty());
  EXPECT_FALSE(form.btnGeriYukle()->isEnabled());
  EXPECT_FALSE(form.btnSil()->isEnabled());

  // The dash is dropped and Ş becomes S, but ğ passes, so the name box is less strict than one
  // that takes capitals and digits.
  testing::TypeText(form.edtYedekAdi(), "Hafta-Ş1ğ");
  EXPECT_EQ(form.edtYedekAdi()->text(), "HaftaS1ğ");
  {
    BoxAnswers short_name({true});
    // Four characters, two short of the minimum, so nothing is sent and a single box appears.
    SaveAs("kısa");
    ASSERT_EQ(short_name.said().size(), 1u);
    EXPECT_EQ(short_name.said()[0], "Yedek adı en az 6 karakter olmalı.");
  }
  SaveAs("Hafta 1");
  ASSERT_EQ(Names(), QStringList{"Hafta 1"});
  EXPECT_EQ(form.lblYedekAdi()->text(), "Hafta 1");  // the first row is selected
  EXPECT_TRUE(form.btnGeriYukle()->isEnabled());
  {
    BoxAnswers overwrite({false});  // a name that exists asks first
    SaveAs("Hafta 1");
    ASSERT_EQ(overwrite.said().size(), 1u);
    EXPECT_TRUE(overwrite.said()[0].contains("Sunucuda aynı isimde bir yedek mevcut!"));
  }

  SaveNewLesson(io, "RESİM", "RS", 2);
  io.SaveAll();
  {
    BoxAnswers restore({true, true});
    QTest::mouseClick(form.btnGeriYukle(), Qt::LeftButton);
    ASSERT_EQ(restore.said().size(), 2u);
    EXPECT_TRUE(restore.said()[0].startsWith("Sunucudaki Hafta 1 adlı yedek verileri"));
    EXPECT_EQ(restore.said()[1], "Yedek geri alındı.");
  }
  EXPECT_EQ(Reload().Lessons.items.size(), 1u);
  {
    // Declining also ends with a box, the one saying that nothing was restored, so a second answer
    // is needed.
    BoxAnswers declined({false, true});
    QTest::mouseClick(form.btnGeriYukle(), Qt::LeftButton);
    ASSERT_EQ(declined.said().size(), 2u);
    EXPECT_EQ(declined.said()[1], "Yedek geri alınamadı");
  }

  {
    BoxAnswers remove({true, true});
    QTest::mouseClick(form.btnSil(), Qt::LeftButton);
    ASSERT_EQ(remove.said().size(), 2u);
    EXPECT_TRUE(remove.said()[0].contains(" adlı yedek verileri silinecek!"));
    EXPECT_EQ(remove.said()[1], "Yedek veriler sunucudan silindi");
  }
  EXPECT_TRUE(Names().isEmpty());
  EXPECT_TRUE(form.lblYedekAdi()->text().isEmpty());
  EXPECT_FALSE(form.btnSil()->isEnabled());
}

TEST_F(NetBackupFormTest, ServiceModeListsTheTypedCodeAndHeadersSortTheList) {
  form.show();
  // Six characters is the shortest accepted name. The order of saving differs from the
  // alphabetical one, so the sort checks below cannot pass by chance.
  for (const char* name : {"bbbbbb", "Cccccc", "aaaaaa"}) SaveAs(name);
  form.hide();
  form.SetServiceMode(true);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_TRUE(form.pnlKurumKodu()->isVisible());
  EXPECT_TRUE(form.edtKurumKodu()->text().isEmpty());
  EXPECT_TRUE(Names().isEmpty());
  {
    BoxAnswers no_code({true});
    QTest::mouseClick(form.btnListele(), Qt::LeftButton);
    ASSERT_EQ(no_code.said().size(), 1u);
    EXPECT_EQ(no_code.said()[0], "Kurum kodunu giriniz.");
  }
  {
    BoxAnswers nothing({true});
    testing::TypeText(form.edtKurumKodu(), "123");
    QTest::mouseClick(form.btnListele(), Qt::LeftButton);
    ASSERT_EQ(nothing.said().size(), 1u);
    EXPECT_EQ(nothing.said()[0], "Listelenecek veri yedeği bulunamadı.");
  }
  form.edtKurumKodu()->clear();
  testing::TypeText(form.edtKurumKodu(), "971");
  QTest::keyClick(form.edtKurumKodu(), Qt::Key_Return);
  ASSERT_EQ(Names().size(), 3);

  QHeaderView* header = form.lvFile()->header();
  // The clicks go to the viewport, where the header takes its mouse events, a few pixels inside
  // the section's left edge and halfway down.
  auto click_header = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  click_header(1);
  // By plain character codes "Cccccc" would come first, as capitals precede small letters.
  EXPECT_EQ(Names(), (QStringList{"aaaaaa", "bbbbbb", "Cccccc"}));  // A to Z, ignoring case
  click_header(1);
  EXPECT_EQ(Names(), (QStringList{"Cccccc", "bbbbbb", "aaaaaa"}));
  click_header(0);  // numbers high to low first
  EXPECT_EQ(form.lvFile()->topLevelItem(0)->text(0), "3");
  // Sorting has to leave the first row as the current one, with its name in the label.
  EXPECT_EQ(form.lblYedekAdi()->text(), Names()[0]);
}

// After a refused opening the screen still finds the institution's backups through the catalogue
// and restores one into the program's folder, closing with OK so that the window opens it; a
// backup of the program that did not open is never sent.
TEST_F(NetBackupFormTest, AProgramThatDidNotOpenIsRestoredButNeverSaved) {
  form.show();
  SaveAs("Sağlam yedek");
  form.hide();
  // Without its lesson file the program cannot be loaded, which gives the state of a refused
  // opening.
  std::filesystem::remove(io.ProgramFolder / "lesson.tbr");
  EXPECT_THROW(io.LoadAll(), DataError);
  ASSERT_FALSE(io.IsOpen());

  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_EQ(form.edtKurumKodu()->text(), "971");
  ASSERT_EQ(Names(), QStringList{"Sağlam yedek"});
  {
    BoxAnswers refused({true});
    SaveAs("Bozuk yedek");
    ASSERT_EQ(refused.said().size(), 1u);
    EXPECT_EQ(refused.said()[0], kMsgBackupNotOpened);
  }
  EXPECT_EQ(Names(), QStringList{"Sağlam yedek"});
  {
    BoxAnswers restore({true, true});
    QTest::mouseClick(form.btnGeriYukle(), Qt::LeftButton);
    ASSERT_EQ(restore.said().size(), 2u);
    EXPECT_EQ(restore.said()[1], "Yedek geri alındı.");
  }
  QTest::mouseClick(form.btnKapat(), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The restore has put the lesson file back, so the load that threw above now succeeds with its
  // one lesson.
  EXPECT_EQ(Reload().Lessons.items.size(), 1u);
}

}  // namespace
}  // namespace tabloria
