/*
 * Lists the students that IncompleteStudents returns for the number typed under the grid, and runs
 * as a modal dialog that hands one student number back. Each showing and each change of the typed
 * text go through Rebuild, which refills the view, refreshes the grid and reads the current
 * student again. The grid's signal keeps student_no_ in step with the selection between those
 * rebuilds.
 */
#include "screens/school/null_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/queries.h"
#include "output/workbook_export.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

TNullForm::TNullForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TNullForm", "EKSİK ATAMA YAPILAN ÖĞRENCİLER", 380, 480);
  grid_ = MakeListGrid(io_, view_, "StudentGrid", {30, 50, 150, 50, 30}, this);
  view_.SetUp({StudentColumn::Row, StudentColumn::Number, StudentColumn::Name,
               StudentColumn::ClassName, StudentColumn::Load});
  number_ = new QLineEdit(this);
  number_->setObjectName("NumberEd");
  number_->setMaxLength(2);
  number_->setFixedWidth(40);
  BindTyping(number_, Typing::Digits);
  export_ = MakeButton("Excele Aktar", "ExportBtn", this);
  export_->setEnabled(false);
  go_ = MakeButton("Git", "GoBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  auto* number_row = new QHBoxLayout;
  number_row->addWidget(number_);
  number_row->addWidget(new QLabel("den fazla", this));
  number_row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(number_row);
  layout->addLayout(ButtonRow({export_, go_, close_}));

  connect(grid_, &TListGrid::currentNoChanged, this, [this](int no) { student_no_ = no; });
  connect(number_, &QLineEdit::textChanged, this, &TNullForm::Rebuild);
  connect(go_, &QPushButton::clicked, this, [this] {
    // Open uses 0 for "closed otherwise", so the dialog must not be accepted without a student.
    if (student_no_ > 0) accept();
  });
  connect(export_, &QPushButton::clicked, this, [this] {
    if (export_screen_) export_screen_(view_);
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TNullForm::SetGridExport(std::function<void(const TViewObj&)> open) {
  export_screen_ = std::move(open);
  export_->setEnabled(static_cast<bool>(export_screen_));
}

int TNullForm::Open() {
  // student_no_ follows the selection even when the dialog is left with "Kapat", so the result
  // code has to decide whether it counts.
  return exec() == QDialog::Accepted ? student_no_ : 0;
}

void TNullForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Rebuild();
  grid_->setFocus();
}

void TNullForm::Rebuild() {
  view_.ClearRows();
  for (const int s : IncompleteStudents(io_, FieldNumber(number_))) view_.AddRow(s);
  grid_->Refresh();
  // Read directly, so that student_no_ fits the refilled list without relying on Refresh to emit
  // currentNoChanged.
  student_no_ = grid_->CurrentNo();
  go_->setEnabled(view_.RowCount() > 0);
}

}  // namespace tabloria
