/*
 * Runs the search that places a single group, with TRunDialog as the dialog's base and
 * PreparationSession doing the work. Open stores the group, hands over to RunOn and returns
 * placed_, which Opened clears and each Run overwrites with the result of FillGroup.
 */
#include "screens/prep/apply_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/queries.h"
#include "screens/kit/form_kit.h"

namespace tabloria {

TApplyForm::TApplyForm(TIOObj& io, QWidget* parent)
    : TRunDialog(io, "TApplyForm", "UYGUNLARI YERLEŞTİR", 330, 260, "Arama Hızı", 4, parent) {
  group_label_ = new QLabel(this);
  group_label_->setObjectName("GroupLabel");
  group_label_->setMinimumHeight(group_label_->fontMetrics().height() + 4);
  Boxes()->addWidget(group_label_, Boxes()->rowCount(), 0, 1, 2);
  target_ = AddBox("Bulunmaya çalışılıyor", "TargetBox");
  AddClockBoxes();
}

bool TApplyForm::Open(PreparationSession& session, int group) {
  // Set before RunOn, since Opened, CanStart and Run all read it.
  group_ = group;
  RunOn(session);
  return placed_;
}

void TApplyForm::Opened() {
  placed_ = false;
  const CommonType* g = io_.Groups.Find(group_);
  group_label_->setText(
      g != nullptr ? Q(LessonOfGroup(io_, g->No) + " - " + std::to_string(g->GroupNo)) : QString());
  target_->clear();
}

int TApplyForm::FirstUnplaced() const {
  for (const CommonType& g : io_.Groups.items) {
    if (g.Placed == 0) return g.No;
  }
  return 0;
}

bool TApplyForm::CanStart() const {
  const CommonType* g = io_.Groups.Find(group_);
  // A placed group can't be started again, nor can one that is no longer in the list.
  return g != nullptr && g->Placed == 0;
}

void TApplyForm::Run(int speed) {
  placed_ = Session().FillGroup(group_, speed);
}

void TApplyForm::ShowFigures() {
  // A count of 0 shows as an empty box.
  const int n = Session().Progress().counters.target_tried;
  target_->setText(n > 0 ? QString::number(n) : QString());
}

}  // namespace tabloria
