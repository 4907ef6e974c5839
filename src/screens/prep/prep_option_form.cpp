/*
 * Edits four numbers of io_.Table as text. showEvent loads them into the boxes, and nothing is
 * written until Save passes the texts to ApplyGridSettings; a refusal keeps the dialog open, and
 * cancelling drops the edits. The "Temizle" tick is not among the stored settings: it lives only
 * in this dialog object and is read through ClearFirst.
 */
#include "screens/prep/prep_option_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/grid_settings.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

TProgramHazirlamaOptionForm::TProgramHazirlamaOptionForm(TIOObj& io, QWidget* parent)
    : QDialog(parent), io_(io) {
  SetUpDialog(this, "TProgramHazirlamaOptionForm", "AYARLAR", 340, 260);
  // The position ties everything together: 0 is the class count, 1 the group minimum, 2 the
  // maximum, 3 the missing limit. These labels, kNames, the values in showEvent and the texts in
  // Save must keep the same order.
  static const char* const kLabels[4] = {"Seçmeli Dersler için Kullanılacak Sınıf Sayısı",
                                         "Bir grupta yer alabilecek en az öğrenci sayısı",
                                         "Bir grupta yer alabilecek en fazla öğrenci sayısı",
                                         "Eksik Öğrenci Sayısı"};
  static const char* const kNames[4] = {"ClassCountEd", "GroupMinEd", "GroupMaxEd",
                                        "MissingLimitEd"};
  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(kLabels[i], this);
    label->setWordWrap(true);
    boxes_[i] = new QLineEdit(this);
    boxes_[i]->setObjectName(kNames[i]);
    boxes_[i]->setMaxLength(30);
    boxes_[i]->setFixedWidth(60);
    // Every box holds a number: a typed letter would otherwise be stored as 0 unseen.
    BindTyping(boxes_[i], Typing::Digits);
    grid->addWidget(label, i, 0);
    grid->addWidget(boxes_[i], i, 1);
    if (i == 3) label->setStyleSheet("color: maroon; font-weight: bold;");
  }
  clear_ = new QCheckBox("Temizle", this);
  clear_->setObjectName("ClearCheck");
  clear_->setChecked(true);
  // Hiding the box does not change its tick, so ClearFirst answers true until someone shows the
  // box and unticks it.
  clear_->hide();
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(clear_);
  layout->addStretch();
  layout->addLayout(ButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &TProgramHazirlamaOptionForm::Save);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TProgramHazirlamaOptionForm::ClearFirst() const {
  return clear_->isChecked();
}

void TProgramHazirlamaOptionForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Read afresh on each showing, so text left from a cancelled edit is replaced by the stored
  // values.
  const GridSettings s = ReadGridSettings(io_.Table);
  const int values[4] = {s.class_count, s.group_min, s.group_max, s.missing_limit};
  for (int i = 0; i < 4; ++i) boxes_[i]->setText(QString::number(values[i]));
  boxes_[0]->setFocus();
}

void TProgramHazirlamaOptionForm::mouseDoubleClickEvent(QMouseEvent* e) {
  // Only the visibility flips; the tick stays as it was. A double click on a child widget gets
  // here only if that widget does not take it, as with a plain label.
  clear_->setVisible(!clear_->isVisible());
  QDialog::mouseDoubleClickEvent(e);
}

void TProgramHazirlamaOptionForm::Save() {
  // The texts go over unconverted, and the answer is empty when they were accepted or else the
  // message to show.
  const std::string refusal =
      ApplyGridSettings(io_.Table, GridSettingsTexts{S(boxes_[0]->text()), S(boxes_[1]->text()),
                                                     S(boxes_[2]->text()), S(boxes_[3]->text())});
  if (!refusal.empty()) {
    ShowWarning(Q(refusal), this);
    // The typed texts stay in the boxes, so the user can correct them and press "Tamam" again.
    return;
  }
  // Saving comes after the refusal check, so refused input never leads to a save.
  io_.SaveAll();
  accept();
}

}  // namespace tabloria
