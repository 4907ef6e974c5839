#include "screens/school/properties_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text.h"
#include "data/lesson_limits.h"
#include "screens/kit/form_kit.h"

namespace tabloria {
namespace {

constexpr int Digits(int n) {
  return n < 10 ? 1 : 1 + Digits(n / 10);
}

// The student counts take as many digits as their largest value has (the core refuses what lies
// above it); the teacher count "-" and up to 6 digits, well inside 32 bits.
constexpr int kCountDigits = Digits(kMaxLessonGroupSize);
constexpr int kTeachersTyped = 7;

}  // namespace

TPropertiesForm::TPropertiesForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TPropertiesForm", "ÖZELLİKLER", 420, 190);
  lesson_ = new QLabel(this);
  lesson_->setObjectName("LessonLabel");
  lesson_->setMinimumHeight(lesson_->fontMetrics().height() + 4);  // room for capitals' accents
  auto* fields = new QGridLayout;
  most_ =
      AddLabelledEdit(fields, "Bu ders için bir grupta en fazla öğrenci sayısı", "MostEd", this);
  least_ = AddLabelledEdit(fields, "Bu ders için bir grupta en az öğrenci sayısı", "LeastEd", this);
  teachers_ = AddLabelledEdit(fields, "Aynı saatte bu derse girebilecek öğretmen sayısı",
                              "TeachersEd", this);
  // The student counts take digits only; the teacher count may be negative (no limit).
  BindTyping(most_, Typing::Digits);
  BindTyping(least_, Typing::Digits);
  BindTyping(teachers_, Typing::SignedDigits);
  most_->setMaxLength(kCountDigits);
  least_->setMaxLength(kCountDigits);
  teachers_->setMaxLength(kTeachersTyped);
  for (QLineEdit* e : {most_, least_, teachers_}) {
    e->setFixedWidth(60);
    connect(e, &QLineEdit::textChanged, this, &TPropertiesForm::UpdateOk);
  }
  ok_ = MakeButton("Tamam", "OkBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lesson_);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(ButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &TPropertiesForm::Store);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPropertiesForm::Open(int group) {
  group_ = group;
  return exec() == QDialog::Accepted;
}

void TPropertiesForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  const CommonType* g = io_.Groups.Find(group_);
  lesson_no_ = g != nullptr ? g->Lesson : 0;
  const LessonType* l = io_.Lessons.Find(lesson_no_);
  lesson_->setText(l != nullptr ? Q(" " + l->Lesson.get()) : QString());
  const LessonLimits limits = LimitsOfLesson(io_, lesson_no_);
  most_->setText(Q(IntToTextBlank(limits.most)));
  least_->setText(Q(IntToTextBlank(limits.least)));
  teachers_->setText(Q(IntToTextBlank(limits.teachers)));
  UpdateOk();
  most_->setFocus();
}

void TPropertiesForm::UpdateOk() {
  ok_->setEnabled(
      ReadLessonLimits(S(most_->text()), S(least_->text()), S(teachers_->text())).has_value());
}

void TPropertiesForm::Store() {
  const std::optional<LessonLimits> limits =
      ReadLessonLimits(S(most_->text()), S(least_->text()), S(teachers_->text()));
  if (!limits) return;  // "Tamam" is off while a field holds no whole number
  SetLessonLimits(io_, lesson_no_, *limits);
  accept();
}

}  // namespace tabloria
