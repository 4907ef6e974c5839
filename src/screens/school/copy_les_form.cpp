/*
 * Runs one search and shows its result in linked grids. filter_ starts from the target student,
 * FindCopyCandidates turns it into candidates_ (students and lessons), and adding a lesson to the
 * filter repeats the search. The student chosen in the middle grid is the source, whose groups
 * fill the right grid. Copy hands source and target to the engine and closes the dialog.
 */
#include "screens/school/copy_les_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/queries.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {
TCopyLesForm::TCopyLesForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TCopyLesForm", "BAŞKA ÖĞRENCİ'DEN DERS KOPYALA", 860, 520);
  lessons_ = MakeListGrid(io_, lesson_view_, "LessonGrid", {25, 185}, this);
  students_ = MakeListGrid(io_, student_view_, "StudentGrid", {25, 50, 145, 45, 25}, this);
  groups_ = MakeListGrid(io_, group_view_, "StLeGrid", {20, 175, 25}, this);
  lesson_view_.SetUp({LessonColumn::Row, LessonColumn::Name});
  student_view_.SetUp({StudentColumn::Row, StudentColumn::Number, StudentColumn::Name,
                       StudentColumn::ClassName, StudentColumn::Load});
  group_view_.SetUp({GroupColumn::Row, GroupColumn::LessonName, GroupColumn::Seated});

  target_ = new QLabel(this);
  target_->setObjectName("TargetLabel");
  count_ = new QLabel(this);
  count_->setObjectName("CountLabel");
  // Their texts come on every showing; the row keeps room for capitals' accents from the start.
  for (QLabel* l : {target_, count_}) l->setMinimumHeight(l->fontMetrics().height() + 4);
  copy_ = MakeButton("Kopyala", "CopyBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);

  auto* grids = new QGridLayout;
  grids->addWidget(new QLabel("Bu dersler aşağıdaki öğrenciye kopyalanacak", this), 0, 0);
  grids->addWidget(target_, 1, 0);
  grids->addWidget(lessons_, 2, 0);
  grids->addWidget(count_, 1, 1);
  grids->addWidget(students_, 2, 1);
  grids->addWidget(groups_, 2, 2);
  // Each grid at least as wide as its columns and a scroll bar, so no column is cut.
  lessons_->setMinimumWidth(235);
  // The columns here add up to 25 + 50 + 145 + 45 + 25 = 290, and 25 more for the scroll bar make
  // 315; the lessons get 210 + 25 and the groups 220 + 25. A column that is widened needs its
  // grid's minimum raised by as much.
  students_->setMinimumWidth(315);
  groups_->setMinimumWidth(245);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids, 1);
  layout->addLayout(ButtonRow({copy_, cancel_}));

  connect(students_, &TListGrid::currentNoChanged, this, &TCopyLesForm::TakeSource);
  connect(lessons_, &QAbstractItemView::doubleClicked, this, [this] { AddLessonToFilter(true); });
  connect(groups_, &QAbstractItemView::doubleClicked, this, [this] { AddLessonToFilter(false); });
  connect(copy_, &QPushButton::clicked, this, &TCopyLesForm::Copy);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopyLesForm::Open(int student) {
  // Set before exec(), as showEvent reads it to fill the dialog.
  target_student_ = student;
  exec();
}

void TCopyLesForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  const StudentType* target = io_.Students.Find(target_student_);
  target_->setText(target != nullptr
                       ? Q(target->Student.get() + "   " + ClassName(io_, target->Clss))
                       : QString());
  // Started afresh at each showing, so lessons added to the filter last time do not carry over.
  // BuildCandidates needs the filter and BuildLessons needs the candidates, which fixes the order
  // of these steps.
  filter_ = CopyFilter::Of(io_, target_student_);
  BuildCandidates();
  BuildLessons();
  students_->setFocus();
}

void TCopyLesForm::BuildCandidates() {
  candidates_ = FindCopyCandidates(io_, target_student_, filter_);
  student_view_.ClearRows();
  for (int s : candidates_.students) student_view_.AddRow(s);
  count_->setText(QString::number(student_view_.RowCount()));
  students_->Refresh();
}

void TCopyLesForm::BuildLessons() {
  lesson_view_.ClearRows();
  for (int l : candidates_.lessons) lesson_view_.AddRow(l);
  lessons_->Refresh();
}

void TCopyLesForm::TakeSource() {
  group_view_.ClearRows();
  for (int g : SourceGroupsByHour(engine_, students_->CurrentNo())) group_view_.AddRow(g);
  groups_->Refresh();
  // 0 is the number of an empty selection, so Kopyala is off while no source student is current.
  copy_->setEnabled(students_->CurrentNo() != 0);
}

void TCopyLesForm::AddLessonToFilter(bool lessons_too) {
  filter_.Add(lessons_->CurrentNo());
  BuildCandidates();
  if (lessons_too) BuildLessons();
}

void TCopyLesForm::Copy() {
  const int source = students_->CurrentNo();
  if (source == 0 || target_student_ == 0) return;
  // The copy comes before accept(), which ends the exec() started in Open.
  CopyLessons(engine_, source, target_student_);
  accept();
}

}  // namespace tabloria
