/*
 * Asks for the entry password and lets the user replace it, both forms working on the shared
 * io_.Global record. In the entry form one answer, EntryEnabled for the text typed so far, is
 * worked out at each change of the text and switches the OK button, the change button and the
 * check box together. The change button opens the edit form, and after it both the controls and
 * the instructions are worked out again, since the password may now be another or newly set.
 */
#include "screens/system/en_pass_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/settings.h"
#include "screens/kit/form_kit.h"

namespace tabloria {
namespace {

// Returns the edit it was given, so that the call can wrap the one that creates the field.
QLineEdit* MakePasswordEdit(QLineEdit* edit) {
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(6);
  BindTyping(edit, TypePassword);
  return edit;
}

}  // namespace

TEnPassEditForm::TEnPassEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TEnPassEditForm", "ŞİFRE DEĞİŞTİR", 290, 171, parent), io_(io) {
  first_ = MakePasswordEdit(AddField("Yeni Şifre", "NewPassEd", Typing::Plain, 0));
  second_ = MakePasswordEdit(AddField("Yeni Şifre (tekrar)", "RepeatPassEd", Typing::Plain, 0));
}

void TEnPassEditForm::Load(int /*no*/) {
  first_->clear();
  second_->clear();
}

bool TEnPassEditForm::OkEnabled() const {
  return PasswordChangeEnabled(S(first_->text()), S(second_->text()));
}

std::string TEnPassEditForm::Save(int /*no*/) {
  // The record in memory is changed first, because SaveGlobal is given no password of its own.
  SetEntryPassword(io_.Global, S(first_->text()));
  io_.SaveGlobal();
  return {};
}

TEnPassForm::TEnPassForm(TIOObj& io, TEnPassEditForm& edit_form, QWidget* parent)
    : QDialog(parent), io_(io), edit_form_(edit_form) {
  SetUpDialog(this, "TEnPassForm", "KULLANICI ŞİFRESİ", 290, 211);
  auto* grid = new QGridLayout;
  pass_ = MakePasswordEdit(AddLabelledEdit(grid, "Şifreniz", "PassEd", this));
  no_prompt_ = new QCheckBox("Girişte Şifre Sorma", this);
  no_prompt_->setObjectName("NoPromptChk");
  auto* info = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(QString("InfoLabel%1").arg(i + 1));
    // Two rows of three: InfoLabel5, i = 4, goes to row 1, column 1.
    info->addWidget(labels_[i], i / 3, i % 3);
  }
  info->setColumnStretch(2, 1);
  ok_ = MakeButton("Tamam", "OkBtn", this);
  change_ = MakeButton("Değiştir", "ChangeBtn", this);
  ok_->setDefault(true);  // Enter presses "Tamam" while it is enabled
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(no_prompt_);
  layout->addLayout(info);
  layout->addStretch();
  layout->addLayout(ButtonRow({ok_, change_}));

  connect(pass_, &QLineEdit::textChanged, this, &TEnPassForm::UpdateButtons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // clicked comes from the user only, so setChecked in showEvent does not write the value back.
  // The change is made in memory; nothing is saved here.
  connect(no_prompt_, &QCheckBox::clicked, this,
          [this](bool ticked) { io_.Global.NoPrompt = ticked ? 1 : 0; });
  connect(change_, &QPushButton::clicked, this, [this] {
    edit_form_.Open(0);
    UpdateButtons();
    ShowInstructions();
  });
}

void TEnPassForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  no_prompt_->setChecked(io_.Global.NoPrompt != 0);
  UpdateButtons();
  ShowInstructions();
  pass_->setFocus();
}

void TEnPassForm::ShowInstructions() {
  static const char* const kNoPassword[] = {"Programa  girmek için", "Tamam",    "a tıklayın",
                                            "Şifre koymak için",     "Değiştir", "e tıklayın"};
  const bool has_password = !io_.Global.EntryPassword.empty();
  // With a password set, all six labels are emptied first and the first then takes the whole
  // sentence; without one they form two lines of three parts.
  for (int i = 0; i < 6; ++i) labels_[i]->setText(has_password ? QString() : kNoPassword[i]);
  if (has_password) labels_[0]->setText("Programa girmek için şifrenizi giriniz.");
}

void TEnPassForm::UpdateButtons() {
  const bool enabled = EntryEnabled(io_.Global, S(pass_->text()));
  ok_->setEnabled(enabled);
  change_->setEnabled(enabled);
  no_prompt_->setEnabled(enabled);
}

}  // namespace tabloria
