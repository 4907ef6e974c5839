/*
 * Lists lessons without a group beside those that have one, and moves or removes the choices
 * students made for the former. Selecting an unopened lesson runs TakeLesson, which fills the
 * student list and sets lesson_no_; the opened grid sets l2_no_. Transfer needs both numbers,
 * CancelChoices only the first. Each action works through the engine and then rebuilds the lists
 * it affects.
 */
#include "screens/school/no_open_form.h"

#include <QPushButton>

#include "data/lesson_lists.h"
#include "engine/choice_transfer.h"
#include "engine/engine.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"
#include "screens/school/lesson_rows.h"

namespace tabloria {

TNoOpenForm::TNoOpenForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TNoOpenForm", "DERSİ AÇILMAYANLAR", 900, 540);
  lessons_ = MakeListGrid(io_, lesson_view_, "LessonGrid", {25, 200, 35}, this);
  students_ = MakeListGrid(io_, student_view_, "LeStGrid", {25, 40, 135, 40}, this);
  opened_ = MakeListGrid(io_, opened_view_, "Lesson2Grid", {25, 185, 25, 35}, this);
  lesson_view_.SetUp({LessonColumn::Row, LessonColumn::Name, LessonColumn::Students});
  student_view_.SetUp(
      {StudentColumn::Row, StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName});
  opened_view_.SetUp(
      {LessonColumn::Row, LessonColumn::Name, LessonColumn::WeeklyHours, LessonColumn::Students});
  // Each grid at least as wide as its columns and a scroll bar, so no column is cut.
  lessons_->setMinimumWidth(280);
  students_->setMinimumWidth(260);
  opened_->setMinimumWidth(290);

  transfer_ = MakeButton("Aktar", "TransferBtn", this);
  cancel_choices_ = MakeButton("Öğrencilerin Bu Seçimlerini İptal Et", "CancelChoicesBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  LayOutColumns(this,
                {{"AÇILMAYAN DERSLER", lessons_},
                 {"BU DERSİ SEÇEN ÖĞRENCİLER", students_},
                 {"AÇILAN DERSLER", opened_}},
                {transfer_, cancel_choices_, close_});

  connect(lessons_, &TListGrid::currentNoChanged, this, &TNoOpenForm::TakeLesson);
  connect(lessons_, &QAbstractItemView::doubleClicked, this, &TNoOpenForm::Transfer);
  connect(opened_, &TListGrid::currentNoChanged, this, [this](int no) { l2_no_ = no; });
  connect(transfer_, &QPushButton::clicked, this, &TNoOpenForm::Transfer);
  connect(cancel_choices_, &QPushButton::clicked, this, &TNoOpenForm::CancelChoices);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TNoOpenForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  RebuildLessons();
  lessons_->setFocus();
}

void TNoOpenForm::RebuildLessons() {
  ShowRows(LessonsWithoutGroup(io_), lesson_view_, lessons_);  // takes the lesson
  ShowRows(LessonsWithGroup(io_), opened_view_, opened_);
  // Read directly after the refill, so that Transfer does not depend on the grid having signalled
  // a change.
  l2_no_ = opened_->CurrentNo();
}

void TNoOpenForm::TakeLesson() {
  // Asks the grid instead of taking the signal's argument, so the number always matches the row
  // now current.
  lesson_no_ = lessons_->CurrentNo();
  ShowStudentsOfLesson(io_, lesson_no_, student_view_, students_);
  // Must follow the refill, since the count comes from the view just filled; a lesson nobody chose
  // turns the button off.
  cancel_choices_->setEnabled(student_view_.RowCount() > 0);
}

void TNoOpenForm::Transfer() {
  if (lesson_no_ != 0 && l2_no_ != 0) {
    // Who already has the opened lesson, or whom it refuses, keeps his choice of this one.
    TransferLesson(engine_, lesson_no_, l2_no_);
  }
  // Runs even when nothing was transferred. Both lesson lists carry a student count, and a
  // transfer can change each of them.
  RebuildLessons();
}

void TNoOpenForm::CancelChoices() {
  // The number is tested first, so no question appears when no lesson is selected.
  if (lesson_no_ == 0 ||
      !AskConfirm("Bu dersi seçen öğrencilerden bu seçimleri kaldırılacak !", this)) {
    return;
  }
  RemoveLessonChoices(engine_, lesson_no_);
  // The opened list can stay as it is: the choices removed belong to a lesson without a group,
  // which that list does not hold.
  ShowRows(LessonsWithoutGroup(io_), lesson_view_, lessons_);
}

}  // namespace tabloria
