#include "screens/prep/arrange_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/queries.h"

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

void TArrangeForm::Opened() {
  run_ = std::make_unique<ArrangeRun>(search());
  moves = 0;
  ShowFigures();
  refusal_->setText(CanStart() ? QString() : QString::fromUtf8(kArrangeRefusal));
}

bool TArrangeForm::CanStart() const {
  // The preparation screen opens the dialog only when every group is placed; shown otherwise,
  // it refuses as the workflow does instead of moving students of a half-made timetable.
  return CountGroups(io_).unplaced == 0;
}

void TArrangeForm::Run(int depth) {
  run_->Start(depth);
  moves = search().counters.move_count;
}

void TArrangeForm::ShowFigures() {
  const RunCounters& c = search().counters;
  tolerance_->setText(QString::number(c.tolerance));
  move_->setText(QString::number(c.move_count));
  irregularity_->setText(QString::number(c.irregularity));
}

void TArrangeForm::Closing() {
  // Gives every lesson its gr_mx and gr_mn back.
  run_.reset();
}

}  // namespace tabloria
