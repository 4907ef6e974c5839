/*
 * Shows the chosen lessons of one student in a modal dialog and removes them by position. Open
 * stores the student and showEvent fills the list through Rebuild, which also runs after each
 * "Sil". The grid's signal keeps chosen_row_ and the button in step with the selection.
 */
#include "screens/school/st_lx_form.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "engine/choice_commands.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

TStLxForm::TStLxForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TStLxForm", "SEÇİLEN DERSLER", 290, 330);
  grid_ = new TListGrid(io_, view_, this);
  grid_->setObjectName("StLeGrid");
  grid_->SetColumnWidths({200, 30});
  view_.SetUp({LessonColumn::Name, LessonColumn::WeeklyHours});
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(ButtonRow({delete_, close_}));
  connect(grid_, &TListGrid::currentNoChanged, this, [this] {
    // 0 marks an empty list and turns "Sil" off; with rows present, an index below 1 counts as the
    // first row.
    chosen_row_ = view_.RowCount() == 0 ? 0 : std::max(1, grid_->CurrentRowIndex());
    delete_->setEnabled(chosen_row_ >= 1);
  });
  connect(delete_, &QPushButton::clicked, this, &TStLxForm::DeleteChoice);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TStLxForm::Open(int student) {
  // Must be set before exec, because showEvent already reads it to fill the list.
  student_ = student;
  exec();
}

void TStLxForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Rebuild();
  grid_->setFocus();
}

void TStLxForm::Rebuild() {
  view_.ClearRows();
  // Stops at the first 0, so two choices give rows 1 and 2 and the call for position 3 ends the
  // loop.
  for (int i = 1; const int lesson = ChosenLessonAt(io_, student_, i); ++i) view_.AddRow(lesson);
  grid_->Refresh();  // keeps the row index: the same row, or the new last one
}

void TStLxForm::DeleteChoice() {
  if (chosen_row_ < 1) return;
  // Takes the row's position, not a lesson number, which is why the rows must keep the order of
  // the choices.
  if (AskConfirm("Bu ders silinecek !", this)) RemoveChosenAt(engine_, student_, chosen_row_);
  Rebuild();
}

}  // namespace tabloria
