// Answers a question box and the message box that follows it: the actions that ask before they
// replace or delete data.
#pragma once

#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "screens/kit/warning_form.h"
#include "support/modal_helper.h"

namespace tabloria::testing {

struct Answered {
  QString question;
  QString then;  // the message after "Tamam"; empty when none came
};

// Runs act, answers the question it asks with "Tamam" (yes) or "İptal", then the message box that
// follows; returns what both said. The test fails when no question was asked.
inline Answered AnswerQuestion(bool yes, const std::function<void()>& act) {
  Answered said;
  std::unique_ptr<ModalAnswer> then;
  ModalAnswer question("TWarningForm", [&](QDialog* q) {
    said.question = qobject_cast<TWarningForm*>(q)->TextArea()->toPlainText();
    then = std::make_unique<ModalAnswer>("TWarningForm", [&](QDialog* b) {
      said.then = qobject_cast<TWarningForm*>(b)->TextArea()->toPlainText();
      QTest::keyClick(b, Qt::Key_Return);
    });
    then->Optional();
    QTest::keyClick(q, yes ? Qt::Key_Return : Qt::Key_Escape);
  });
  act();
  return said;
}

}  // namespace tabloria::testing
