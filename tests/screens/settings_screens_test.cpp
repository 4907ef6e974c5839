/*
 * Drives the settings, entry password and password change dialogs through their widgets, then
 * checks what they leave in memory and on disk. A test seeds the fixture's io, shows a form or
 * calls FormActivate, types and clicks, and compares the widgets, the dialog result or a reloaded
 * TIOObj with the expected values. A modal dialog blocks the call that opens it, so its
 * ModalAnswer has to exist before that call, and the callback both plays the user and closes the
 * dialog.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/settings.h"
#include "engine/engine.h"
#include "screen_fixture.h"
#include "screens/system/en_pass_form.h"
#include "screens/system/main_form.h"
#include "screens/system/option_form.h"
#include "screens/system/screen_set.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

using testing::ModalAnswer;

class SettingsScreensTest : public testing::ScreenTest {};

TEST_F(SettingsScreensTest, TamamOnlyWithACodeAndBoxesKeepTheirInputRules) {
  TOptionForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_TRUE(form.CodeEd()->hasFocus());
  EXPECT_FALSE(form.OkBtn()->isEnabled());
  QTest::keyClick(form.CodeEd(), Qt::Key_Return);  // Enter does nothing without a code
  EXPECT_TRUE(form.isVisible());
  // The letter and the hyphen are dropped while typing, so "9a7-1" leaves "971".
  testing::TypeText(form.CodeEd(), "9a7-1");
  EXPECT_EQ(form.CodeEd()->text(), "971");
  EXPECT_TRUE(form.OkBtn()->isEnabled());
  form.SchoolEd(0)->clear();
  // Upper-casing follows Turkish rules: "i" becomes "İ", so "şirin" has to read "ŞİRİN" and not
  // "ŞIRIN".
  testing::TypeText(form.SchoolEd(0), "şirin ilçe lisesi");
  EXPECT_EQ(form.SchoolEd(0)->text(), "ŞİRİN İLÇE LİSESİ");
  testing::TypeText(form.TitleEd(0), QString(40, 'x'));
  EXPECT_EQ(form.TitleEd(0)->text().size(), 30);
  // Three presses remove the three digits of "971"; the empty code must switch "Tamam" off again,
  // not just at the first showing.
  QTest::keyClick(form.CodeEd(), Qt::Key_Backspace);
  QTest::keyClick(form.CodeEd(), Qt::Key_Backspace);
  QTest::keyClick(form.CodeEd(), Qt::Key_Backspace);
  EXPECT_FALSE(form.OkBtn()->isEnabled());
  testing::TypeText(form.CodeEd(), "12");
  QTest::mouseClick(form.OkBtn(), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Checked on a reloaded copy, because io alone would not show whether "Tamam" wrote the values
  // out.
  const TIOObj disk = Reload();
  EXPECT_EQ(disk.Progs.Find(1)->Kurum_Kodu.get(), "12");
  EXPECT_EQ(disk.Option.SchoolName1.get(), "ŞİRİN İLÇE LİSESİ");
}

TEST_F(SettingsScreensTest, IptalWritesNothingAndTheBoxesShowTheStoredValues) {
  // The whole settings record is read first and only two fields are changed, so ApplySettings gets
  // the present values for the rest.
  SettingsForm stored = ReadSettings(io);
  stored.code = "555";
  stored.SchoolName2 = "MERKEZ";
  ApplySettings(io, stored);
  TOptionForm form(io);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_EQ(form.CodeEd()->text(), "555");
  EXPECT_EQ(form.SchoolEd(1)->text(), "MERKEZ");
  // Goes into the box that holds the stored "555"; Escape has to throw the edit away in the box as
  // well as on disk.
  testing::TypeText(form.CodeEd(), "1");
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(Reload().Progs.Find(1)->Kurum_Kodu.get(), "555");
  ASSERT_TRUE(testing::ShowActive(&form));  // the next showing forgets what was typed
  EXPECT_EQ(form.CodeEd()->text(), "555");
}

TEST_F(SettingsScreensTest, EntryScreenEnablesItsButtonsOnlyForTheStoredPassword) {
  TEnPassEditForm edit(io);
  TEnPassForm form(io, edit);
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_EQ(form.InfoLabel(1)->text(), "Tamam");
  testing::TypeText(form.PassEd(), "anything");  // no password: typing does not matter
  EXPECT_EQ(form.PassEd()->text(), "ANYTHİ");    // upper-cased, 6 characters
  EXPECT_TRUE(form.OkBtn()->isEnabled());

  // The password is set while the form already exists. Hiding and showing it again makes the
  // labels follow the new state, and the box is cleared because it still holds "ANYTHİ".
  SetEntryPassword(io.Global, "ABC");
  form.hide();
  form.PassEd()->clear();
  ASSERT_TRUE(testing::ShowActive(&form));
  EXPECT_EQ(form.InfoLabel(0)->text(), "Programa girmek için şifrenizi giriniz.");
  EXPECT_EQ(form.InfoLabel(1)->text(), "");
  struct Case {
    const char* typed;
    bool enabled;
  };
  // The match is on the whole password: the start "ab" and the longer "abcd" both fail, while
  // "abc" passes because the box turns it into "ABC".
  for (const Case& c :
       {Case{"", false}, Case{"ab", false}, Case{"abc", true}, Case{"abcd", false}}) {
    // Without clearing, the cases would run together: "ab" followed by "abc" would be tested as
    // "ABABC".
    form.PassEd()->clear();
    testing::TypeText(form.PassEd(), c.typed);
    EXPECT_EQ(form.OkBtn()->isEnabled(), c.enabled) << c.typed;
    EXPECT_EQ(form.ChangeBtn()->isEnabled(), c.enabled) << c.typed;
    EXPECT_EQ(form.NoPromptChk()->isEnabled(), c.enabled) << c.typed;
  }
  form.PassEd()->clear();
  testing::TypeText(form.PassEd(), "abc");
  EXPECT_EQ(form.PassEd()->text(), "ABC");
  // The box can be ticked only while the right password stands in PassEd. The tick reaches
  // io.Global at once, before the dialog is accepted.
  QTest::mouseClick(form.NoPromptChk(), Qt::LeftButton);
  EXPECT_EQ(io.Global.NoPrompt, 1);
  QTest::keyClick(form.PassEd(), Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SettingsScreensTest, ChangeScreenStoresTheNewPasswordWhenBothBoxesAgree) {
  TEnPassEditForm edit(io);
  TEnPassForm form(io, edit);
  ASSERT_TRUE(testing::ShowActive(&form));
  // Starts as true so that the test fails if the callback never gets as far as setting it.
  bool ok_while_different = true;
  ModalAnswer answer("TEnPassEditForm", [&](QDialog* d) {
    EXPECT_TRUE(edit.OkBtn()->isEnabled());  // two empty boxes are equal
    // Both boxes upper-case and stop at six characters: "gizli123" becomes "GİZLİ1". The repeat
    // box first holds "GİZL", which differs, and "i1" then completes it to the same "GİZLİ1".
    testing::TypeText(edit.NewPassEd(), "gizli123");
    testing::TypeText(edit.RepeatPassEd(), "gizl");
    ok_while_different = edit.OkBtn()->isEnabled();
    testing::TypeText(edit.RepeatPassEd(), "i1");
    QTest::mouseClick(edit.OkBtn(), Qt::LeftButton);
    if (d->isVisible()) d->reject();  // a refused "Tamam" must not hang the test
  });
  // No password is stored yet, so the change button is live without typing. The click returns
  // after the dialog has closed, which is why the checks can follow directly.
  QTest::mouseClick(form.ChangeBtn(), Qt::LeftButton);
  EXPECT_TRUE(answer.fired());
  EXPECT_EQ(answer.caption(), "ŞİFRE DEĞİŞTİR");
  EXPECT_FALSE(ok_while_different);
  EXPECT_EQ(edit.NewPassEd()->text(), "GİZLİ1");
  EXPECT_EQ(Reload().Global.EntryPassword.get(), "GİZLİ1");
  // The entry screen now wants the new password.
  EXPECT_FALSE(form.OkBtn()->isEnabled());
  EXPECT_EQ(form.InfoLabel(0)->text(), "Programa girmek için şifrenizi giriniz.");
}

class StartTest : public testing::MainWindowTest {};

TEST_F(StartTest, AnEmptyInstitutionCodeOpensSettingsAndCancellingEndsTheProgram) {
  ModalAnswer cancel("TOptionForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  // False tells the caller that the program is not to go on.
  EXPECT_FALSE(main_form.FormActivate());
  EXPECT_EQ(cancel.caption(), "AYARLAR");
}

TEST_F(StartTest, CodeThenPasswordThenSignedIn) {
  SetEntryPassword(io.Global, "ÖZEL");
  io.SaveGlobal();
  std::unique_ptr<ModalAnswer> password;
  // The password answer is made inside this callback, after Return has confirmed the code, so that
  // it waits for the screen that comes next. It is held outside the lambda because it must outlive
  // the callback.
  ModalAnswer settings("TOptionForm", [&](QDialog* d) {
    testing::TypeText(qobject_cast<TOptionForm*>(d)->CodeEd(), "4711");
    QTest::keyClick(d, Qt::Key_Return);
    password = std::make_unique<ModalAnswer>("TEnPassForm", [](QDialog* p) {
      testing::TypeText(qobject_cast<TEnPassForm*>(p)->PassEd(), "özel");
      QTest::keyClick(p, Qt::Key_Return);
    });
  });
  EXPECT_TRUE(main_form.FormActivate());
  EXPECT_EQ(settings.caption(), "AYARLAR");
  // Guards the dereference below: the pointer stays null if the settings screen never opened.
  ASSERT_TRUE(password != nullptr);
  EXPECT_EQ(password->caption(), "KULLANICI ŞİFRESİ");
  const TIOObj disk = Reload();
  EXPECT_EQ(disk.Progs.Find(1)->Kurum_Kodu.get(), "4711");
  EXPECT_EQ(disk.Global.SignedIn, 1);
  // Signed in: a later activation asks nothing.
  EXPECT_TRUE(main_form.FormActivate());
}

TEST_F(StartTest, AWrongPasswordCannotEnterAndClosingTheScreenEndsTheProgram) {
  // With a code stored, the settings screen is skipped and the password screen is the first to
  // open.
  SetCode("1");
  SetEntryPassword(io.Global, "ABC");
  io.SaveGlobal();
  bool enabled = true;
  ModalAnswer password("TEnPassForm", [&](QDialog* d) {
    testing::TypeText(qobject_cast<TEnPassForm*>(d)->PassEd(), "abd");
    QTest::keyClick(d, Qt::Key_Return);  // refused: "Tamam" is disabled
    enabled = qobject_cast<TEnPassForm*>(d)->OkBtn()->isEnabled();
    // The refused Return left the screen open, so it has to be closed here or FormActivate would
    // not return.
    d->reject();
  });
  EXPECT_FALSE(main_form.FormActivate());
  EXPECT_EQ(password.caption(), "KULLANICI ŞİFRESİ");
  EXPECT_FALSE(enabled);
  EXPECT_EQ(Reload().Global.SignedIn, 0);
}

}  // namespace
}  // namespace tabloria
