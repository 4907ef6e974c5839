/*
 * Shows three linked lists: lessons, the students of the current lesson, and the opened lessons
 * with their groups. Opening and deleting are left to engine functions; RebuildGroups then relists
 * the groups and takes the current group number anew. lesson_no_ and common_no_ hold the current
 * rows and are what the single-row commands act on. Rebuild reloads lessons and groups on every
 * showing and after the not-opened callback.
 */
#include "screens/school/common_form.h"

#include <QMenu>
#include <QPushButton>

#include "data/lesson_lists.h"
#include "engine/engine.h"
#include "engine/group_removal.h"
#include "engine/lesson_opening.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"
#include "screens/school/lesson_rows.h"

namespace tabloria {
namespace {}  // namespace

TCommonForm::TCommonForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TCommonForm", "SEÇMELİ DERS AÇILMASI", 900, 560);
  lessons_ = MakeListGrid(io_, lesson_view_, "LessonGrid", {25, 200, 35}, this);
  students_ = MakeListGrid(io_, student_view_, "LeStGrid", {25, 40, 135, 40}, this);
  groups_ = MakeListGrid(io_, group_view_, "CommonGrid", {22, 195, 20, 25, 25}, this);
  lesson_view_.SetUp({LessonColumn::Row, LessonColumn::Name, LessonColumn::Students});
  student_view_.SetUp(
      {StudentColumn::Row, StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName});
  group_view_.SetUp({GroupColumn::Row, GroupColumn::LessonName, GroupColumn::Hours,
                     GroupColumn::LessonStudents, GroupColumn::GroupCount});
  // Each grid at least as wide as its columns and a scroll bar, so no column is cut.
  lessons_->setMinimumWidth(280);
  // The columns here add up to 25 + 40 + 135 + 40 = 240, and 20 more for the scroll bar make 260;
  // the lessons get 260 + 20 and the groups 287 + 20. A column that is widened needs its grid's
  // minimum raised by as much.
  students_->setMinimumWidth(260);
  groups_->setMinimumWidth(307);

  lesson_menu_ = AttachGridMenu(lessons_, "LessonMenu");
  lesson_menu_->addAction("TÜMÜNÜ SEÇ", this, &TCommonForm::OpenAll);
  group_menu_ = AttachGridMenu(groups_, "CommonMenu");
  group_menu_->addAction("TÜMÜNÜ SİL", this, &TCommonForm::DeleteAll);
  group_menu_->addAction("SİL", this, &TCommonForm::DeleteOne);

  delete_ = MakeButton("Sil", "DeleteBtn", this);
  not_opened_btn_ = MakeButton("Açılmayan Dersler", "NotOpenedBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  LayOutColumns(this,
                {{"DERSLER VE SEÇİLME SAYILARI", lessons_},
                 {"BU DERSİ SEÇEN ÖĞRENCİLER", students_},
                 {"AÇILACAK DERSLER", groups_}},
                {delete_, not_opened_btn_, close_});

  connect(lessons_, &TListGrid::currentNoChanged, this, &TCommonForm::TakeLesson);
  connect(lessons_, &QAbstractItemView::doubleClicked, this, &TCommonForm::OpenCurrent);
  connect(groups_, &TListGrid::currentNoChanged, this, [this](int no) { common_no_ = no; });
  connect(delete_, &QPushButton::clicked, this, &TCommonForm::DeleteLessonOfRow);
  connect(not_opened_btn_, &QPushButton::clicked, this, &TCommonForm::ShowNotOpened);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TCommonForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Checked at each showing, because the callback may be set after construction.
  not_opened_btn_->setEnabled(static_cast<bool>(not_opened_));
  Rebuild();
  lessons_->setFocus();
}

void TCommonForm::Rebuild() {
  lesson_view_.ClearRows();
  for (const LessonType& l : io_.Lessons.items) lesson_view_.AddRow(l.No);
  lessons_->Refresh();  // takes the current lesson and lists its students
  RebuildGroups();
}

void TCommonForm::TakeLesson() {
  lesson_no_ = lessons_->CurrentNo();
  ShowStudentsOfLesson(io_, lesson_no_, student_view_, students_);
}

void TCommonForm::RebuildGroups() {
  ShowRows(OpenedLessonRows(io_), group_view_, groups_);
  // Read again because the group it named may be gone after a deletion.
  common_no_ = groups_->CurrentNo();
}

void TCommonForm::OpenCurrent() {
  // A lesson the engine did not open leaves the group list as it is.
  if (OpenLesson(engine_, lesson_no_)) RebuildGroups();
}

void TCommonForm::OpenAll() {
  OpenAllLessons(engine_);
  // Every row was visited in turn: the last one stays current.
  lessons_->SetCurrentRowIndex(lesson_view_.RowCount());
  lessons_->Refresh();
  RebuildGroups();
}

void TCommonForm::DeleteLessonOfRow() {
  const CommonType* g = io_.Groups.Find(common_no_);
  if (g == nullptr || !AskConfirm("Bu kayıt silinecek !", this)) return;
  // The number passed is the lesson of the row's group, so the deletion is for the lesson's
  // groups, not just that one; DeleteOne passes the group number instead.
  DeleteLessonGroups(engine_, g->Lesson);
  RebuildGroups();
}

void TCommonForm::DeleteAll() {
  DeleteAllLessonGroups(engine_);
  RebuildGroups();
}

void TCommonForm::DeleteOne() {
  // Without a current group the engine is left alone and the list is merely rebuilt.
  if (common_no_ != 0) DeleteEmptyGroup(engine_, common_no_);
  RebuildGroups();
}

void TCommonForm::ShowNotOpened() {
  if (!not_opened_) return;
  not_opened_();
  Rebuild();  // the choices may have moved between lessons
}

}  // namespace tabloria
