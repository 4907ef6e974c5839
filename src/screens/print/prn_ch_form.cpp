/*
 * Asks which rows to print and returns the answer as an optional value, empty while nothing is
 * checked. Each showing starts with no item selected, so an earlier choice is never carried over
 * unnoticed.
 */
#include "screens/print/prn_ch_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "screens/kit/form_kit.h"

namespace tabloria {

TPrnChForm::TPrnChForm(QWidget* parent) : QDialog(parent), group_(new QButtonGroup(this)) {
  SetUpDialog(this, "TPrnChForm", "YAZDIR", 230, 170);
  auto* box = new QGroupBox(this);
  box->setObjectName("RadioGroup1");
  auto* items = new QVBoxLayout(box);
  const std::pair<PrintChoice, const char*> captions[] = {
      {PrintChoice::Selection, "Seçim"},
      {PrintChoice::FromSelection, "Seçim'den itibaren"},
      {PrintChoice::All, "Tümü"},
  };
  for (const auto& [choice, caption] : captions) {
    auto* item = new QRadioButton(QString::fromUtf8(caption), box);
    // The enum value serves as the button id, which lets Choice and Item convert by a plain cast;
    // it must not be negative, since Qt uses -1 for no button.
    group_->addButton(item, static_cast<int>(choice));
    items->addWidget(item);
  }
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(ButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<PrintChoice> TPrnChForm::Choice() const {
  const int id = group_->checkedId();
  // Reached with "Tamam" too, as the button does not wait for a selection.
  if (id < 0) return std::nullopt;
  return static_cast<PrintChoice>(id);
}

QRadioButton* TPrnChForm::Item(PrintChoice choice) const {
  return qobject_cast<QRadioButton*>(group_->button(static_cast<int>(choice)));
}

void TPrnChForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // An exclusive group never lets its last checked button go by itself.
  group_->setExclusive(false);
  for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
  // Switched back on after clearing, or the user could check several items at once.
  group_->setExclusive(true);
}

}  // namespace tabloria
