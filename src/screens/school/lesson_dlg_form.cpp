/*
 * Offers the lessons in a modal list and returns the number of the one picked. The rows are read
 * from the lesson records at each showing, so the dialog object can be kept and opened again. An
 * optional callback leads to the lessons screen, after which the list is rebuilt.
 */
#include "screens/school/lesson_dlg_form.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "data/queries.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

TLessonDlgForm::TLessonDlgForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TLessonDlgForm", "DERS SEÇ", 330, 420);
  grid_ = MakeListGrid(io_, view_, "LessonGrid", {25, 185, 25, 35}, this);
  view_.SetUp(
      {LessonColumn::Row, LessonColumn::Name, LessonColumn::WeeklyHours, LessonColumn::Students});
  grid_->SetSearch([this](const std::string& t) { return LessonByPrefix(io_, t); });
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  lessons_btn_ = MakeButton("Dersler", "LessonsBtn", this);
  help_ = MakeButton("Yardım", "HelpBtn", this);  // no help page exists for it
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(ButtonRow({lessons_btn_, help_, ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(lessons_btn_, &QPushButton::clicked, this, [this] {
    if (!lessons_screen_) return;
    lessons_screen_();
    // The list is read as soon as the callback returns, so the callback has to block until its
    // screen is closed for a new lesson to appear here.
    Rebuild();
  });
}

std::optional<int> TLessonDlgForm::Open() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return grid_->CurrentNo();
}

void TLessonDlgForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The callback can be set after construction, so the button's state is decided at each showing.
  lessons_btn_->setEnabled(static_cast<bool>(lessons_screen_));
  Rebuild();
  grid_->setFocus();
}

void TLessonDlgForm::Rebuild() {
  view_.ClearRows();
  for (const LessonType& l : io_.Lessons.items) view_.AddRow(l.No);
  grid_->Refresh();
}

}  // namespace tabloria
