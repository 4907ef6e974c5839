/*
 * Runs the arrangement of a timetable and shows its counters. Opened calls BeginArrangement and
 * Closing calls EndArrangement, so the runs in between work inside that pair. Open returns moves_,
 * which Opened sets to 0 and each Run replaces.
 */
#include "screens/prep/arrange_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tabloria {

TArrangeForm::TArrangeForm(TIOObj& io, QWidget* parent)
    : TRunDialog(io, "TArrangeForm", "DÜZENLE", 330, 300, "Arama Derinliği", 5, parent) {
  AddClockBoxes();
  tolerance_ = AddBox("Düzeltme Turu", "ToleranceBox");
  move_ = AddBox("Taşıma Adedi", "MoveBox");
  irregularity_ = AddBox("Toplam Düzensizlik", "IrregularityBox");
  refusal_ = new QLabel(this);
  refusal_->setObjectName("RefusalLabel");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: red");
  Boxes()->addWidget(refusal_, Boxes()->rowCount(), 0, 1, 2);
}

int TArrangeForm::Open(PreparationSession& session) {
  RunOn(session);
  return moves_;
}

void TArrangeForm::Opened() {
  moves_ = 0;
  // Shown on a half-made timetable, it refuses as the workflow does instead of moving students.
  const bool allowed = Session().BeginArrangement();
  // Comes after BeginArrangement, so that the boxes show the counters as it left them.
  ShowFigures();
  // Counts as even only where arranging is allowed, so the refusal wins over the notice that
  // nothing is left to even.
  const bool even = allowed && Session().Progress().counters.irregularity == 0;
  refusal_->setText(!allowed ? QString::fromUtf8(kArrangeRefusal)
                    : even   ? QString::fromUtf8(kArrangeNothingToEven)
                             : QString());
}

bool TArrangeForm::CanStart() const {
  return Session().CanArrange();
}

void TArrangeForm::Run(int depth) {
  const ArrangeResult r = Session().Arrange(depth);
  // Replaced, not added up: runs of 7 and then 2 moves make Open return 2.
  moves_ = r.moves;
  // Judged by the irregularity before the run, so a run that brings it down to 0 does not set this
  // text.
  if (r.irregularity_before == 0) refusal_->setText(QString::fromUtf8(kArrangeNothingToEven));
}

void TArrangeForm::ShowFigures() {
  const RunCounters c = Session().Progress().counters;
  tolerance_->setText(QString::number(c.tolerance));
  move_->setText(QString::number(c.move_count));
  irregularity_->setText(QString::number(c.irregularity));
}

void TArrangeForm::Closing() {
  // Gives every lesson its gr_mx and gr_mn back.
  Session().EndArrangement();
}

}  // namespace tabloria
