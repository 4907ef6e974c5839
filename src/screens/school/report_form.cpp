/*
 * Shows the pairs from UnplacedChoices, each row carrying the student as its record and the lesson
 * as its mark. TakeRow copies both numbers of the current row into st_no_ and le_no_, CancelChoice
 * passes them to RemoveChoice and accepts, and Open then returns the student.
 */
#include "screens/school/report_form.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/unplaced_choices.h"
#include "engine/deletions.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

TReportForm::TReportForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TReportForm", "ReportForm", 560, 480);
  grid_ = MakeListGrid(io_, view_, "StGrid", {20, 50, 150, 50, 200, 35}, this);
  view_.SetUp({StudentColumn::Row, StudentColumn::Number, StudentColumn::Name,
               StudentColumn::ClassName, StudentColumn::MarkLesson,
               StudentColumn::MarkLessonHours});
  cancel_ = MakeButton("Seçimi İptal Et ve Öğrenciye Git", "CancelBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* heading = new QLabel("YERLEŞMEYEN ÖĞRENCİLER", this);
  heading->setAlignment(Qt::AlignHCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(grid_, 1);
  layout->addLayout(ButtonRow({cancel_, close_}));

  connect(grid_, &TListGrid::currentNoChanged, this, &TReportForm::TakeRow);
  connect(cancel_, &QPushButton::clicked, this, &TReportForm::CancelChoice);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

int TReportForm::Open() {
  return exec() == QDialog::Accepted ? st_no_ : 0;
}

void TReportForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  view_.ClearRows();
  for (const UnplacedChoice& c : UnplacedChoices(io_)) view_.AddRow(c.student, c.lesson);
  grid_->Refresh();
  TakeRow();
  grid_->setFocus();
}

void TReportForm::TakeRow() {
  // A student with two unplaced choices has two rows, so the pair is read by row and not by
  // student number. An index below 1 becomes 1, the first row; 3 stays 3.
  const int row = std::max(1, grid_->CurrentRowIndex());
  st_no_ = view_.RecordAt(row);
  le_no_ = view_.MarkAt(row);
}

void TReportForm::CancelChoice() {
  // Without a student nothing is removed and the dialog stays open.
  if (st_no_ == 0) return;
  RemoveChoice(engine_, st_no_, le_no_);
  accept();
}

}  // namespace tabloria
