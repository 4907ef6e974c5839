/*
 * Opens the warning form through ShowWarning and AskConfirm, and checks what it displays and
 * returns. Both calls come back only after the form closes, so a ModalAnswer has to be set up
 * beforehand to act on it from its timer.
 */
#include "screens/kit/warning_form.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "support/modal_helper.h"

namespace tabloria {
namespace {

TWarningForm* Form(QDialog* d) {
  return qobject_cast<TWarningForm*>(d);
}

TEST(WarningForm, ShowWarningOffersOnlyTamam) {
  // Starts as true so the later EXPECT_FALSE passes only if the callback really read the button.
  bool cancel_enabled = true;
  QString text;
  testing::ModalAnswer answer("TWarningForm", [&](QDialog* d) {
    cancel_enabled = Form(d)->CancelBtn()->isEnabled();
    text = Form(d)->TextArea()->toPlainText();
    QTest::keyClick(d, Qt::Key_Return);
  });
  ShowWarning("Önce Seçmeli Dersleri oluşturmalısınız !");
  EXPECT_TRUE(answer.fired());
  EXPECT_EQ(answer.caption(), "UYARI");
  EXPECT_FALSE(cancel_enabled);
  EXPECT_EQ(text, "Önce Seçmeli Dersleri oluşturmalısınız !");
}

TEST(WarningForm, AskConfirmIsTrueOnlyForTamam) {
  struct Case {
    std::function<void(QDialog*)> act;
    bool expected;
  };
  const Case cases[] = {
      {[](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, true},
      {[](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
      {[](QDialog* d) { Form(d)->OkBtn()->click(); }, true},
      {[](QDialog* d) { Form(d)->CancelBtn()->click(); }, false},
  };
  for (const Case& c : cases) {
    // Each case needs its own ModalAnswer, because one stops its timer after acting once.
    testing::ModalAnswer answer("TWarningForm", c.act);
    EXPECT_EQ(AskConfirm("Bu kayıt silinecek !"), c.expected);
    EXPECT_TRUE(answer.fired());
  }
}

}  // namespace
}  // namespace tabloria
