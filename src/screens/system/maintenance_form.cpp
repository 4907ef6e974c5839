/*
 * Offers five maintenance actions as radio buttons and runs the chosen one. The place of an action
 * in the table is also its button's id, which the OK handler uses to find the action again. Each
 * show starts with nothing chosen and OK disabled, and choosing an item enables it.
 */
#include "screens/system/maintenance_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/maintenance.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {
namespace {

struct Item {
  MaintenanceAction action;
  const char* caption;
};

constexpr Item kItems[] = {
    {MaintenanceAction::Rebuild, "Dosya Bakımlarını Yap"},
    {MaintenanceAction::ClearTeachers, "Öğretmen Ders Atamalarınıi Sil"},
    {MaintenanceAction::ClearRooms, "Derslik Ders Atamalarınıi Sil"},
    {MaintenanceAction::ClearChoices, "Öğrenci Ders Atamalarınıi Sil"},
    {MaintenanceAction::EmptyProgram, "Bütün Dosyaları Sil"},
};

}  // namespace

TMaintenanceForm::TMaintenanceForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TMaintenanceForm", "DOSYA BAKIMI", 245, 240);
  auto* box = new QGroupBox(this);
  box->setObjectName("ActionGroup");
  auto* box_layout = new QVBoxLayout(box);
  box_layout->setContentsMargins(4, 4, 2, 4);  // the longest item just fits the narrow screen
  items_ = new QButtonGroup(this);
  // The count has to match the table; a further entry there would get no button unless it is
  // raised too.
  for (int i = 0; i < 5; ++i) {
    auto* radio = new QRadioButton(kItems[i].caption, box);
    radio->setObjectName(QString("ActionItem%1").arg(i));
    items_->addButton(radio, i);
    box_layout->addWidget(radio);
  }
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  ok_->setDefault(true);  // Enter presses "Tamam" while it is enabled
  auto* buttons = ButtonRow({ok_, cancel_});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(box);
  layout->addStretch();
  layout->addLayout(buttons);

  // checkedId() is -1 while nothing is chosen, so id 0, the first item, also enables OK.
  connect(items_, &QButtonGroup::idToggled, this,
          [this] { ok_->setEnabled(items_->checkedId() >= 0); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    const int id = items_->checkedId();
    if (id < 0) return;
    const char* question = MaintenanceQuestion(kItems[id].action);
    // A null question means the action runs without asking. Declining leaves the form open with
    // the choice kept, and accept() is reached only if RunMaintenance returned without an
    // exception.
    if (question != nullptr && !AskConfirm(question, this)) return;
    RunMaintenance(io_, kItems[id].action);
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* TMaintenanceForm::Item(int i) const {
  // Gives null for an index that has no button.
  return qobject_cast<QRadioButton*>(items_->button(i));
}

void TMaintenanceForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // An exclusive group cannot be emptied by unchecking its checked button.
  items_->setExclusive(false);
  for (QAbstractButton* b : items_->buttons()) b->setChecked(false);
  items_->setExclusive(true);
  // Set here as well: if nothing was checked before, no toggle signal came to do it.
  ok_->setEnabled(false);
}

}  // namespace tabloria
