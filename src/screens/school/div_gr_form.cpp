/*
 * Lets the user choose into how many groups the lesson of one group is split. Open stores the
 * group and runs the dialog, showEvent preselects the lesson's present group count, and Split
 * hands the choice to the engine before accepting. The button ids are the group counts themselves,
 * so Choose and Chosen need no translation.
 */
#include "screens/school/div_gr_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/group_ops.h"
#include "engine/lesson_opening.h"
#include "screens/kit/form_kit.h"

namespace tabloria {
namespace {

constexpr int kColumns = 5;

}  // namespace

TDivGrForm::TDivGrForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TDivGrForm", "GRUP BÖLME", 300, 250);
  auto* box = new QGroupBox(this);
  box->setObjectName("DivGroup");
  auto* grid = new QGridLayout(box);
  choices_ = new QButtonGroup(this);
  for (int n = kFewest; n <= kMost; ++n) {
    auto* b = new QRadioButton(QString::number(n), box);
    b->setObjectName(QString("Choice%1").arg(n));
    choices_->addButton(b, n);
    // Fills rows of five: 2 to 6 take row 0, 7 gives 5 / 5 = 1 and 5 % 5 = 0 and so starts row 1,
    // and 30 lands in row 5, column 3.
    grid->addWidget(b, (n - kFewest) / kColumns, (n - kFewest) % kColumns);
  }
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box, 1);
  layout->addLayout(ButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &TDivGrForm::Split);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

int TDivGrForm::Chosen() const {
  // checkedId() is -1 when no button is checked, which becomes 0 here.
  return std::max(choices_->checkedId(), 0);
}

void TDivGrForm::Choose(int groups) {
  if (QAbstractButton* b = choices_->button(groups)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group never lets the last checked button go by itself.
  choices_->setExclusive(false);
  if (QAbstractButton* checked = choices_->checkedButton()) checked->setChecked(false);
  choices_->setExclusive(true);
}

bool TDivGrForm::Open(int group) {
  // Must be set before exec(), since showEvent looks the group up.
  group_ = group;
  return exec() == QDialog::Accepted;
}

void TDivGrForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  const CommonType* g = io_.Groups.Find(group_);
  // A lesson with a single group has no button of its own, so nothing is preselected, as for a
  // group that is not found.
  Choose(g != nullptr ? GroupCountOfLesson(io_, g->Lesson) : 0);
}

void TDivGrForm::Split() {
  // Nothing chosen, or fewer than there are, adds no group but still empties the timetable.
  if (io_.Groups.Find(group_) != nullptr) SplitGroup(engine_, group_, Chosen());
  accept();
}

}  // namespace tabloria
