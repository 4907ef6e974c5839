/*
 * Lets the user pick a layout and a workbook, then imports that workbook into the open program
 * while the run panel shows progress. Each change to the boxes or the path goes through one
 * routine that decides which controls are usable, and the running flag overrides them all. A
 * successful import closes the dialog; a stopped or failed one leaves it open for another try.
 * Every accepted or rejected close ends in the same place, where the program is saved.
 */
#include "screens/print/okul_exc_form.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "common/failure_text.h"
#include "common/log.h"
#include "output/import_school.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/save_program.h"
#include "screens/kit/warning_form.h"
#include "screens/print/workbook_file_dialog.h"

namespace tabloria {

TOkulExcForm::TOkulExcForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TOkulExcForm", QString::fromUtf8("VERİ AL"), 420, 230);
  auto* hint = new QLabel(QString::fromUtf8("Almak istediğiniz veriyi işaretleyin"), this);
  hint->setObjectName("Label3");
  elective_ = new QCheckBox(QString::fromUtf8("SEÇMELİ DERSLER"), this);
  elective_->setObjectName("CheckBox2");
  course_ = new QCheckBox("KURS", this);
  course_->setObjectName("CheckBox1");
  file_ = new QLineEdit(this);
  file_->setObjectName("Edit1");
  find_ = MakeButton("Bul", "OptionBtn", this);
  find_->setToolTip("Ayarlar");
  wait_ = new QLabel(QString::fromUtf8("Lütfen Bekleyin...."), this);
  wait_->setObjectName("Label2");
  panel_ = new TRunPanel(this);
  ok_ = MakeButton(QString::fromUtf8("Çevir"), "OkBtn", this);
  cancel_ = MakeButton(QString::fromUtf8("İptal"), "CancelBtn", this);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(elective_);
  boxes->addWidget(course_);
  boxes->addStretch();
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(file_);
  file_row->addWidget(find_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addLayout(boxes);
  layout->addLayout(file_row);
  layout->addWidget(wait_);
  layout->addStretch();
  layout->addWidget(panel_);
  layout->addLayout(ButtonRow({ok_, cancel_}));

  for (QCheckBox* box : {elective_, course_}) {
    connect(box, &QCheckBox::toggled, this, &TOkulExcForm::UpdateButtons);
  }
  connect(file_, &QLineEdit::textChanged, this, &TOkulExcForm::UpdateButtons);
  connect(find_, &QPushButton::clicked, this, &TOkulExcForm::ChooseFile);
  connect(ok_, &QPushButton::clicked, this, &TOkulExcForm::Convert);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TOkulExcForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window restored by the system is the same showing: keep what the user entered.
  if (e->spontaneous()) return;
  wait_->hide();
  elective_->setChecked(false);
  course_->setChecked(false);
  file_->clear();
  // Called directly because the signals fire only on a change: at the first showing the boxes are
  // already unchecked and the path empty, so nothing else would set the buttons.
  UpdateButtons();
}

// "Çevir" also needs a layout: with none checked it would only empty the school data.
void TOkulExcForm::UpdateButtons() {
  const bool layout = course_->isChecked() || elective_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(elective_), static_cast<QWidget*>(course_),
                     static_cast<QWidget*>(file_), static_cast<QWidget*>(cancel_)}) {
    w->setEnabled(!running_);
  }
  find_->setEnabled(!running_ && layout);
  ok_->setEnabled(!running_ && layout && !file_->text().trimmed().isEmpty());
}

void TOkulExcForm::ChooseFile() {
  const QString file = AskOpenWorkbook(this);
  // An empty answer keeps the path already entered; a new one reaches UpdateButtons through
  // textChanged.
  if (!file.isEmpty()) file_->setText(QDir::toNativeSeparators(file));
}

void TOkulExcForm::Convert() {
  // The button's state already combines the conditions: no running import, a layout and a path
  // that is not blank.
  if (!ok_->isEnabled()) return;
  // With both boxes checked the course layout is used.
  const SchoolLayout layout = course_->isChecked() ? SchoolLayout::Course : SchoolLayout::Elective;
  const std::filesystem::path file = PathFromQ(QDir::fromNativeSeparators(file_->text().trimmed()));
  // Set before UpdateButtons, which reads it to lock the controls while the import lets events
  // through; reject tests it too.
  running_ = true;
  UpdateButtons();
  wait_->show();
  panel_->Begin();
  bool applied = false;
  try {
    ImportSchoolData(io_, file, layout, panel_->BookHooks());
    applied = true;
  } catch (const RunStopped&) {
    // Stopped while reading: the school data is as it was.
  } catch (const std::exception& e) {
    Log("TOkulExcForm", "Convert", e.what());
    ShowWarning(Q(UserErrorText(e)), this);
  }
  panel_->End();
  wait_->hide();
  running_ = false;
  UpdateButtons();
  // Comes after the flag is cleared and the panel ended, so the dialog closes in its idle state.
  if (applied) accept();
}

void TOkulExcForm::reject() {
  // The import lets window events through; closing under it would cut it short.
  if (running_) return;
  QDialog::reject();
}

// QDialog's accept and reject both call done, so the save also follows "İptal", and it runs while
// the dialog can still be the parent of a message.
void TOkulExcForm::done(int result) {
  SaveProgram(io_, this);
  QDialog::done(result);
}

}  // namespace tabloria
