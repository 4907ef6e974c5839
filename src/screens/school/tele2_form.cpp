/*
 * Assigns teachers to groups in a modal dialog with four linked lists. The Take methods copy the
 * current row of a list into a member number and update what depends on it; the Build methods
 * refill a list from io_. Assigning and removing act on those numbers, not on the grids, and end
 * in RebuildAll, so lists, hours and buttons agree again. Selecting a teacher sets off a chain:
 * its groups are listed, then the current one among them is taken.
 */
#include "screens/school/tele2_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/sibling_exchange.h"
#include "data/queries.h"
#include "engine/assignments.h"
#include "engine/engine.h"
#include "engine/group_times.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"

namespace tabloria {
namespace {

QLineEdit* TimesBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

}  // namespace

TTele2Form::TTele2Form(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TTele2Form", "ÖĞRETMENLERE DERS ATAMA", 1020, 600);
  teachers_ = MakeListGrid(io_, teacher_view_, "TeacherGrid", {25, 80, 120, 30, 25, 25}, this);
  teacher_view_.SetUp({TeacherColumn::Row, TeacherColumn::Branch, TeacherColumn::Name,
                       TeacherColumn::Mark, TeacherColumn::ExtraMaroon,
                       TeacherColumn::MarkPlusExtra});
  teachers_->SetSearch([this](const std::string& t) { return TeacherByPrefix(io_, t); });
  teacher_groups_ = MakeListGrid(io_, tm_view_, "TmGrid", {20, 180, 20, 20}, this);
  without_ = MakeListGrid(io_, nl_view_, "NlGrid", {20, 180, 20, 20}, this);
  // Both lists show groups of one kind of row, so they share their columns and widths.
  for (TViewObj* v : {&tm_view_, &nl_view_}) {
    v->SetUp({GroupColumn::Row, GroupColumn::LessonName, GroupColumn::Hours, GroupColumn::GroupNo});
  }
  groups_ = MakeListGrid(io_, group_view_, "CommonGrid", {20, 180, 20, 20, 90}, this);
  group_view_.SetUp({GroupColumn::Row, GroupColumn::LessonName, GroupColumn::Hours,
                     GroupColumn::GroupNo, GroupColumn::Teacher});
  tm_times_ = TimesBox("TmTimesEd", this);
  common_times_ = TimesBox("CommonTimesEd", this);
  restrict_ = MakeButton("Yer Sınırlaması", "RestrictBtn", this);
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  // Each list as wide as its columns, so that none scrolls sideways.
  teachers_->setMinimumWidth(325);
  // The column widths add up to 305, 240 and 330; the minimums leave 20, 20 and 25 pixels beyond
  // them.
  teacher_groups_->setMinimumWidth(260);
  groups_->setMinimumWidth(355);
  auto* grids = new QGridLayout;
  // Teachers and all groups span both rows at the sides; the two shorter lists are stacked between
  // them.
  grids->addLayout(Titled("ÖĞRETMENLER", teachers_), 0, 0, 2, 1);
  grids->addLayout(Titled("ÖĞRETMENDEKİ DERSLER", teacher_groups_, tm_times_), 0, 1);
  grids->addLayout(Titled("ATANMAMIŞ DERSLER", without_), 1, 1);
  grids->addLayout(Titled("DERSLER", groups_, common_times_), 0, 2, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids, 1);
  layout->addLayout(ButtonRow({restrict_, delete_, close_}));

  connect(teachers_, &TListGrid::currentNoChanged, this, &TTele2Form::TakeTeacher);
  connect(teacher_groups_, &TListGrid::currentNoChanged, this, &TTele2Form::TakeTeacherGroup);
  connect(groups_, &TListGrid::currentNoChanged, this, &TTele2Form::TakeGroup);
  connect(without_, &TListGrid::currentNoChanged, this,
          [this](int no) { teacherless_group_ = no; });
  connect(groups_, &QAbstractItemView::doubleClicked, this, &TTele2Form::AssignCurrent);
  // Only selects the group in the list of all groups, which makes it common_no_. A double click
  // there then assigns it.
  connect(without_, &QAbstractItemView::doubleClicked, this,
          [this] { groups_->SelectByNumber(teacherless_group_); });
  connect(delete_, &QPushButton::clicked, this, &TTele2Form::DeleteTeacherGroup);
  connect(restrict_, &QPushButton::clicked, this, [this] {
    // restrictions_ may be unset and 0 means no group, so both are tested before the call.
    if (restrictions_ && taught_group_ > 0) restrictions_(taught_group_);
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

int TTele2Form::Open(int teacher, int group) {
  // These are only the starting wishes; showEvent, run from exec(), selects them and the Take
  // methods then overwrite them. The result of exec() is ignored, since closing by any way gives
  // the same answer.
  teacher_no_ = teacher;
  common_no_ = group;
  exec();
  return taught_group_;
}

void TTele2Form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Copied first, because filling the lists changes the current rows and so overwrites both
  // members.
  const int start_teacher = teacher_no_, start_group = common_no_;
  // Both hour tables must be loaded before BuildTeachers, which reads them by teacher number.
  sibling_hours_ = SiblingTeacherHours(io_);
  hours_elsewhere_ = LoadTeacherAvailability(engine_);
  BuildTeachers();
  if (start_teacher > 0) teachers_->SelectByNumber(start_teacher);
  // Called directly as well, since no signal comes when the wanted row is already current.
  TakeTeacher();
  group_view_.ClearRows();
  // The only place that fills this list; RebuildAll just refreshes it, as assigning changes the
  // teacher of a group and not the set of groups.
  for (const CommonType& g : io_.Groups.items) group_view_.AddRow(g.No);
  groups_->Refresh();
  if (start_group > 0) groups_->SelectByNumber(start_group);
  TakeGroup();
  BuildWithout();
  teachers_->setFocus();
}

void TTele2Form::BuildTeachers() {
  teacher_view_.ClearRows();
  for (const TeacherType& t : io_.Teachers.items) {
    // Guards the index into the hour tables, which must reach kMaxRecords. A number outside the
    // range counts 0 for both tables.
    const bool known = t.No >= 1 && t.No <= kMaxRecords;
    // Hours here include the other linked programs: a load of 18 with 4 elsewhere gives 22.
    // Sibling hours stay a separate value in the row.
    const int here = TeacherLoad(io_, t.No) + (known ? hours_elsewhere_[t.No] : 0);
    teacher_view_.AddRow(t.No, known ? sibling_hours_[t.No] : 0, here);
  }
  teachers_->Refresh();
}

void TTele2Form::TakeTeacher() {
  teacher_no_ = teachers_->CurrentNo();
  tm_view_.ClearRows();
  for (const CommonType& g : io_.Groups.items) {
    // The test for above 0 is needed because groups without teacher hold 0: with no teacher
    // selected they would all match.
    if (teacher_no_ > 0 && g.Teacher == teacher_no_) tm_view_.AddRow(g.No);
  }
  teacher_groups_->Refresh();
  TakeTeacherGroup();
}

void TTele2Form::TakeTeacherGroup() {
  taught_group_ = teacher_groups_->CurrentNo();
  tm_times_->setText(Q(GroupTimesText(engine_, taught_group_)));
  // With 0 for no group, both buttons go grey; the restriction button also needs its opener.
  delete_->setEnabled(taught_group_ > 0);
  restrict_->setEnabled(taught_group_ > 0 && static_cast<bool>(restrictions_));
}

void TTele2Form::TakeGroup() {
  common_no_ = groups_->CurrentNo();
  common_times_->setText(Q(GroupTimesText(engine_, common_no_)));
}

void TTele2Form::BuildWithout() {
  nl_view_.ClearRows();
  for (const CommonType& g : io_.Groups.items) {
    if (g.Teacher == 0) nl_view_.AddRow(g.No);
  }
  without_->Refresh();
  // Taken by hand after the refill, so that the number does not keep pointing at a group that has
  // left the list.
  teacherless_group_ = without_->CurrentNo();
}

void TTele2Form::RebuildAll() {
  // Teachers come first, since their hours have changed and TakeTeacher reads the row that is
  // current after the refill.
  BuildTeachers();
  TakeTeacher();
  groups_->Refresh();
  TakeGroup();
  BuildWithout();
}

void TTele2Form::AssignCurrent() {
  AssignTeacherAnyGroup(engine_, common_no_, teacher_no_);
  RebuildAll();
}

void TTele2Form::DeleteTeacherGroup() {
  if (taught_group_ == 0) return;
  // Declining leaves the assignment as it is; the lists are rebuilt in both cases.
  if (AskConfirm("Bu atama silinecek !", this)) RemoveTeacher(engine_, taught_group_);
  RebuildAll();
}

}  // namespace tabloria
