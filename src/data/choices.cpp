/*
 * Checks and records a student's choice of a lesson, which is stored twice: the lesson in the
 * student's LN and the student in the lesson's SN, with LX and SX as the last used positions.
 * AddChoice and AddChoiceAlways both append through AppendChoice and then recompute the quotas,
 * even when nothing was appended. Neither asks ChoiceBarOf, so a caller that wants those rules
 * must ask first.
 */
#include "data/choices.h"

#include <algorithm>

#include "data/group_ops.h"
#include "data/queries.h"
#include "data/quotas.h"

namespace tabloria {

bool LessonHasPlacedGroup(const TIOObj& io, int lesson) {
  return std::any_of(io.Groups.items.begin(), io.Groups.items.end(),
                     [&](const CommonType& g) { return g.Lesson == lesson && g.Placed != 0; });
}

namespace {

// Appends on both sides when both lists have room; the lists never run past their arrays.
bool AppendChoice(TIOObj& io, int student, int lesson) {
  StudentType* s = io.Students.Find(student);
  LessonType* l = io.Lessons.Find(lesson);
  if (s == nullptr || l == nullptr) return false;
  // Both lists are tested before either is changed, so a full one cannot leave the choice recorded
  // on one side alone.
  if (s->LX < 0 || s->LX >= kMaxChoices || l->SX < 0 || l->SX >= IntegerType::size()) return false;
  s->LN[++s->LX] = lesson;
  l->SN[++l->SX] = student;
  return true;
}

}  // namespace

bool HasChoice(const TIOObj& io, int student, int lesson) {
  const StudentType* s = io.Students.Find(student);
  if (s == nullptr) return false;
  // Entries start at position 1; the clamp keeps the loop inside the array when the stored count
  // is out of range.
  const int n = std::clamp(s->LX, 0, kMaxChoices);
  for (int i = 1; i <= n; ++i) {
    if (s->LN[i] == lesson) return true;
  }
  return false;
}

ChoiceBar ChoiceBarOf(const TIOObj& io, int student, int lesson) {
  const StudentType* s = io.Students.Find(student);
  const LessonType* l = io.Lessons.Find(lesson);
  if (s == nullptr || l == nullptr) return ChoiceBar::NoRecord;
  if (HasChoice(io, student, lesson)) return ChoiceBar::AlreadyChosen;
  if (s->LX >= kMaxChoices) return ChoiceBar::ListFull;
  if (s->Clss < 1) return ChoiceBar::None;
  const ClssType* c = io.Classes.Find(s->Clss);
  const int clc = c != nullptr ? c->clc : 0;
  // With 30 class hours and a load of 28, a lesson of 2 hours still fits and one of 3 does not. A
  // class number without a record counts as 0 hours.
  return clc >= StudentLoad(io, student) + l->Wl ? ChoiceBar::None : ChoiceBar::ClassHoursFull;
}

bool AddChoice(TIOObj& io, int student, int lesson) {
  bool added = false;
  if (!LessonHasPlacedGroup(io, lesson)) {
    added = AppendChoice(io, student, lesson);
  }
  RecomputeAllQuotas(io);
  return added;
}

bool AddChoiceAlways(TIOObj& io, int student, int lesson) {
  const bool added = AppendChoice(io, student, lesson);
  RecomputeAllQuotas(io);
  return added;
}

}  // namespace tabloria
