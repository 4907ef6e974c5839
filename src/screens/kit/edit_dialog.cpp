/*
 * Carries one record number through a modal edit: Open stores it and blocks in exec, showEvent
 * passes it to Load, and OkClick passes it to Save. AddField and AddCombo connect their boxes to
 * UpdateOk, so the button follows each change of text, whether typed or set by Load. A refused
 * save returns to the same exec loop with the fields untouched by this class.
 */
#include "screens/kit/edit_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/warning_form.h"

namespace tabloria {

TEditDialog::TEditDialog(const char* class_name, const QString& caption, int width, int height,
                         QWidget* parent)
    : QDialog(parent) {
  SetUpDialog(this, class_name, caption, width, height);
  fields_layout_ = new QGridLayout;
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields_layout_);
  layout->addStretch();
  layout->addLayout(ButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &TEditDialog::OkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TEditDialog::AddField(const QString& label, const char* name, Typing typing,
                                 int max_typed) {
  QLineEdit* edit = AddLabelledEdit(fields_layout_, label, name, this);
  if (max_typed > 0) edit->setMaxLength(max_typed);
  BindTyping(edit, typing);
  connect(edit, &QLineEdit::textChanged, this, &TEditDialog::UpdateOk);
  fields_.push_back(edit);
  return edit;
}

QComboBox* TEditDialog::AddCombo(const QString& label, const char* name, Typing typing,
                                 int max_typed) {
  QComboBox* combo = AddLabelledCombo(fields_layout_, label, name, typing, max_typed, this);
  connect(combo, &QComboBox::currentTextChanged, this, &TEditDialog::UpdateOk);
  return combo;
}

void TEditDialog::UpdateOk() {
  ok_->setEnabled(OkEnabled());
}

bool TEditDialog::Open(int no) {
  record_no_ = no;
  return exec() == QDialog::Accepted;
}

void TEditDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Load(record_no_);
  // If Load leaves the texts as they were, no change signal arrives, so the button is evaluated
  // here as well.
  UpdateOk();
  // Line edits alone are in fields_, so a combo added first does not get the focus.
  if (!fields_.empty()) fields_.front()->setFocus();
}

void TEditDialog::OkClick() {
  // Enter and F4 call this directly, not through the button, so its enabled state has to be tested
  // here.
  if (!ok_->isEnabled()) return;
  const std::string refusal = Save(record_no_);
  if (!refusal.empty()) {
    ShowWarning(Q(refusal), this);
    return;
  }
  accept();
}

void TEditDialog::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
      OkClick();
      return;
    case Qt::Key_Escape:
      reject();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

}  // namespace tabloria
