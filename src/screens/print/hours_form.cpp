/*
 * Shows one text box per lesson hour, filled from the stored times at each showing. It writes
 * nothing back itself: the caller runs the dialog and then reads the boxes, whichever button
 * closed it.
 */
#include "screens/print/hours_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/kit/form_kit.h"

namespace tabloria {
namespace {
constexpr int kPerColumn = 9;
constexpr int kTimeLength = 5;  // "08:30"
}  // namespace

THoursForm::THoursForm(const TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "THoursForm", "SAATLER", 260, 330);
  auto* grid = new QGridLayout;
  for (int h = 1; h <= kHours; ++h) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString("hr_n%1").arg(h));
    edit->setMaxLength(kTimeLength);
    // Hours fill downwards, nine to a column pair of label and box: hour 10 gives row 0 and column
    // 2, so its box sits in column 3.
    const int row = (h - 1) % kPerColumn;
    const int column = 2 * ((h - 1) / kPerColumn);
    grid->addWidget(new QLabel(QString("%1.").arg(h), this), row, column);
    grid->addWidget(edit, row, column + 1);
    hours_[h - 1] = edit;
  }
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(ButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<std::string> THoursForm::Times() const {
  std::vector<std::string> times;
  for (const QLineEdit* edit : hours_) times.push_back(S(edit->text()));
  return times;
}

void THoursForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Refilling here drops texts left from a cancelled showing; the table counts from 1, the boxes
  // from 0.
  for (int h = 1; h <= kHours; ++h) hours_[h - 1]->setText(Q(io_.Table.PeriodTime[h].get()));
  hours_[0]->setFocus();
}

}  // namespace tabloria
