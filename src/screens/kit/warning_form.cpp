/*
 * Builds the modal warning box and runs it for ShowWarning and AskConfirm. Both create the form on
 * the stack, and Run blocks in exec until a button or key ends it, so the answer is ready when Run
 * returns.
 */
#include "screens/kit/warning_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tabloria {

TWarningForm::TWarningForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TWarningForm");
  setWindowTitle("UYARI");
  setFixedSize(285, 250);
  text_ = new QTextEdit(this);
  text_->setObjectName("MessageMemo");
  text_->setReadOnly(true);
  ok_ = new QPushButton("Tamam", this);
  ok_->setObjectName("OkBtn");
  cancel_ = new QPushButton("İptal", this);
  cancel_->setObjectName("CancelBtn");
  // With auto-default off, Enter does not press a focused "İptal"; it goes on to keyPressEvent,
  // which clicks "Tamam".
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TWarningForm::Run(const QString& text, bool ask) {
  text_->setPlainText(text);
  // Only the button is disabled: Escape still rejects, so Run can return false even when ask is
  // false.
  cancel_->setEnabled(ask);
  ok_->setFocus();
  return exec() == QDialog::Accepted;
}

void TWarningForm::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ok_->isEnabled()) {
    ok_->click();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

namespace {

// Without a parent the active window serves, which is null when the program has none active.
QWidget* Owner(QWidget* parent) {
  return parent != nullptr ? parent : QApplication::activeWindow();
}

}  // namespace

void ShowWarning(const QString& text, QWidget* parent) {
  TWarningForm form(Owner(parent));
  form.Run(text, false);
}

bool AskConfirm(const QString& text, QWidget* parent) {
  TWarningForm form(Owner(parent));
  return form.Run(text, true);
}

}  // namespace tabloria
