/*
 * Fills the edit boxes from the settings at every showing and hands them back as one SettingsForm
 * when the user confirms. UpdateButtons follows the code box in between and decides whether
 * confirming is possible. Unsaved text lives only in the boxes, so cancelling needs no undo: the
 * next showing reads the settings again.
 */
#include "screens/system/option_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/settings.h"
#include "screens/kit/form_kit.h"

namespace tabloria {

TOptionForm::TOptionForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TOptionForm", "AYARLAR", 457, 380);
  auto* grid = new QGridLayout;
  code_ = AddLabelledEdit(grid, "Kurum Kodu", "edtKurumKodu", this);
  code_->setMaxLength(12);
  BindTyping(code_, TypeInstitutionCode);
  const char* school_names[] = {"edtOkulAdi1", "edtOkulAdi2", "edtOkulAdi3"};
  for (int i = 0; i < 3; ++i) {
    school_[i] = AddLabelledEdit(grid, i == 0 ? "Okul Adı" : "", school_names[i], this);
    school_[i]->setMaxLength(60);
    BindTyping(school_[i], TypeSchoolName);
  }
  const char* title_names[] = {"edtUnvan11", "edtUnvan12", "edtUnvan21", "edtUnvan22"};
  const char* title_labels[] = {"Ünvan (1)", "", "Ünvan (2)", ""};
  for (int i = 0; i < 4; ++i) {
    titles_[i] = AddLabelledEdit(grid, title_labels[i], title_names[i], this);
    titles_[i]->setMaxLength(30);
  }
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  ok_->setDefault(true);  // Enter presses "Tamam" while it is enabled
  auto* buttons = ButtonRow({ok_, cancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);

  connect(code_, &QLineEdit::textChanged, this, &TOptionForm::UpdateButtons);
  connect(ok_, &QPushButton::clicked, this, &TOptionForm::Save);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TOptionForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  const SettingsForm f = ReadSettings(io_);
  code_->setText(Q(f.code));
  school_[0]->setText(Q(f.SchoolName1));
  school_[1]->setText(Q(f.SchoolName2));
  school_[2]->setText(Q(f.SchoolName3));
  titles_[0]->setText(Q(f.Title1Line1));
  titles_[1]->setText(Q(f.Title1Line2));
  titles_[2]->setText(Q(f.Title2Line1));
  titles_[3]->setText(Q(f.Title2Line2));
  // setText sends textChanged only when the text differs, so an empty code in a still empty box
  // would leave the button unchecked without this call.
  UpdateButtons();
  code_->setFocus();
}

void TOptionForm::UpdateButtons() {
  // Only the code is filled in, so the test sees the other fields at their defaults; a rule on
  // them would also need their boxes connected.
  SettingsForm f;
  f.code = S(code_->text());
  ok_->setEnabled(SettingsOkEnabled(f));
}

void TOptionForm::Save() {
  SettingsForm f;
  f.code = S(code_->text());
  f.SchoolName1 = S(school_[0]->text());
  f.SchoolName2 = S(school_[1]->text());
  f.SchoolName3 = S(school_[2]->text());
  f.Title1Line1 = S(titles_[0]->text());
  f.Title1Line2 = S(titles_[1]->text());
  f.Title2Line1 = S(titles_[2]->text());
  f.Title2Line2 = S(titles_[3]->text());
  // Applied before accept, so a caller that sees OK finds the settings already changed.
  ApplySettings(io_, f);
  accept();
}

}  // namespace tabloria
