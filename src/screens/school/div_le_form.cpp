/*
 * Shows the students of a source and a target lesson side by side and moves them across on a
 * double click. Open sets both lesson numbers and runs the dialog, and showEvent calls Rebuild,
 * which fills labels and grids from the records. Move passes the lessons and the selected student
 * to the engine and then rebuilds, so the screen shows what the engine really did. st1_no_ follows
 * the source grid by its signal and is read again after each rebuild.
 */
#include "screens/school/div_le_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "common/text.h"
#include "engine/choice_transfer.h"
#include "engine/engine.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/school/lesson_dlg_form.h"
#include "screens/school/lesson_rows.h"

namespace tabloria {
namespace {

// The lesson's name and weekly hours in its two labels (empty for no lesson).
void ShowLesson(const TIOObj& io, int no, QLabel* name, QLabel* hours) {
  const LessonType* l = io.Lessons.Find(no);
  name->setText(l != nullptr ? Q(l->Lesson.get()) : QString());
  hours->setText(l != nullptr ? Q(IntToTextBlank(l->Wl)) : QString());
}

}  // namespace

TDivLeForm::TDivLeForm(TIOObj& io, TEngine& engine, TLessonDlgForm& picker, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine), picker_(picker) {
  SetUpDialog(this, "TDivLeForm", "DivLeForm", 680, 520);
  source_ = MakeListGrid(io_, source_view_, "St1Grid", {25, 40, 140, 45, 25}, this);
  target_ = MakeListGrid(io_, target_view_, "St2Grid", {25, 40, 140, 45, 25}, this);
  for (TViewObj* v : {&source_view_, &target_view_}) {
    v->SetUp({StudentColumn::Row, StudentColumn::Number, StudentColumn::Name,
              StudentColumn::ClassName, StudentColumn::Load});
  }
  for (TListGrid* g : {source_, target_}) g->setMinimumWidth(300);
  choose_ = new QToolButton(this);
  choose_->setObjectName("TargetBtn");
  choose_->setToolTip("Ayarlar");
  choose_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  lesson1_ = new QLabel(this);
  lesson1_->setObjectName("Lesson1Label");
  hours1_ = new QLabel(this);
  lesson2_ = new QLabel(this);
  lesson2_->setObjectName("Lesson2Label");
  hours2_ = new QLabel(this);
  // Room for capitals' accents, and both sides' heads as high as the target button.
  for (QLabel* l : {lesson1_, hours1_, lesson2_, hours2_}) {
    // With a font height of 16 and a button hint of 24, the minimum is the larger of 20 and 24, so
    // 24.
    l->setMinimumHeight(std::max(l->fontMetrics().height() + 4, choose_->sizeHint().height()));
  }
  same_class_ = new QCheckBox("Aynı sınıftaki tüm öğrencileri aktar", this);
  same_class_->setObjectName("SameClassBox");
  // Ticked at the start, so a double click moves the whole class unless the user clears the box.
  // Rebuild leaves the box alone, and the choice therefore lasts as long as the dialog object.
  same_class_->setChecked(true);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  // Each side: "Ders", the lesson's name and hours, and its students below.
  auto* sides = new QHBoxLayout;
  sides->setSpacing(16);
  // The first element names std::tuple to give the list its type, and the braces of the second are
  // converted to that type.
  for (const auto& [name, hours, students] :
       {std::tuple{lesson1_, hours1_, source_}, {lesson2_, hours2_, target_}}) {
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel("Ders", this));
    head->addWidget(name, 1);
    head->addWidget(hours);
    // The source has no such button, because it is fixed by the caller of Open.
    if (students == target_) head->addWidget(choose_);
    auto* side = new QVBoxLayout;
    side->addLayout(head);
    side->addWidget(students, 1);
    sides->addLayout(side, 1);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sides, 1);
  layout->addWidget(same_class_);
  layout->addLayout(ButtonRow({close_}));

  connect(source_, &TListGrid::currentNoChanged, this, [this](int no) { st1_no_ = no; });
  // Move takes no row from the signal and relies on st1_no_ for the student.
  connect(source_, &QAbstractItemView::doubleClicked, this, &TDivLeForm::Move);
  connect(choose_, &QToolButton::clicked, this, &TDivLeForm::ChooseTarget);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TDivLeForm::Open(int source, int target) {
  // Both numbers must be in place before exec(), because showing the dialog runs Rebuild. Leaving
  // out the target resets an earlier one to 0.
  source_lesson_ = source;
  target_lesson_ = target;
  exec();
}

void TDivLeForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Rebuild();
  source_->setFocus();
}

void TDivLeForm::Rebuild() {
  ShowLesson(io_, source_lesson_, lesson1_, hours1_);
  ShowLesson(io_, target_lesson_, lesson2_, hours2_);
  ShowStudentsOfLesson(io_, source_lesson_, source_view_, source_);
  ShowStudentsOfLesson(io_, target_lesson_, target_view_, target_);
  st1_no_ = source_->CurrentNo();
}

void TDivLeForm::ChooseTarget() {
  // A cancelled picker returns no value and the target stays. A 0, accepted from an empty list, is
  // stored and leaves Move without a target. Rebuild runs in both cases, as the picker can open a
  // further screen in which lessons may have changed.
  if (const std::optional<int> lesson = picker_.Open()) target_lesson_ = *lesson;
  Rebuild();
}

void TDivLeForm::Move() {
  // 0 stands for no lesson or no student, and a single one of them makes the double click do
  // nothing.
  if (source_lesson_ == 0 || target_lesson_ == 0 || st1_no_ == 0) return;
  // A student whom the target refuses (a group of it is placed) keeps the lesson he has.
  TransferStudents(engine_, source_lesson_, target_lesson_, st1_no_, same_class_->isChecked());
  Rebuild();
}

}  // namespace tabloria
