/*
 * Finds students whose lessons another student could take over, and carries out the copy. A filter
 * usually starts from the target's own choices; each lesson added to it narrows the candidates
 * that FindCopyCandidates returns. CopyLessons then works in two passes, choices first and seats
 * second, because a seat is given only for a lesson the target has chosen.
 */
#include "engine/copy_lessons.h"

#include <algorithm>

#include "data/choices.h"
#include "engine/conflict_tests.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

std::vector<int> ChoicesOf(const StudentType& s) {
  std::vector<int> chosen;
  const int n = std::clamp(s.LX, 0, kMaxChoices);
  for (int i = 1; i <= n; ++i) chosen.push_back(s.LN[i]);
  return chosen;
}

// An empty filter is met by everyone, so a target without choices gets every other student as a
// candidate.
bool ChoseAll(const StudentType& s, const CopyFilter& filter) {
  const std::vector<int> chosen = ChoicesOf(s);
  return std::all_of(filter.lessons.begin(), filter.lessons.end(), [&](int l) {
    return std::find(chosen.begin(), chosen.end(), l) != chosen.end();
  });
}

}  // namespace

CopyFilter CopyFilter::Of(const TIOObj& io, int target) {
  CopyFilter f;
  if (const StudentType* s = io.Students.Find(target)) f.lessons = ChoicesOf(*s);
  return f;
}

bool CopyFilter::Has(int lesson) const {
  return std::find(lessons.begin(), lessons.end(), lesson) != lessons.end();
}

bool CopyFilter::Add(int lesson) {
  if (lesson < 1 || Has(lesson) || static_cast<int>(lessons.size()) >= kMaxChoices) return false;
  lessons.push_back(lesson);
  return true;
}

CopyCandidates FindCopyCandidates(const TIOObj& io, int target, const CopyFilter& filter) {
  CopyCandidates c;
  // Indexed by lesson number, so a lesson shared by several candidates is listed once. With filter
  // {3, 5} and candidates holding {3, 5, 8} and {3, 5, 9}, the result is 8 and 9.
  std::vector<bool> noted(kMaxRecords + 1, false);
  for (const StudentType& s : io.Students.items) {
    if (s.No == target || !ChoseAll(s, filter)) continue;
    c.students.push_back(s.No);
    for (int l : ChoicesOf(s)) {
      if (l >= 1 && l <= kMaxRecords) noted[l] = true;
    }
  }
  for (const LessonType& l : io.Lessons.items) {
    if (noted[l.No] && !filter.Has(l.No)) c.lessons.push_back(l.No);
  }
  return c;
}

std::vector<int> SourceGroupsByHour(const TEngine& e, int source) {
  std::vector<int> groups;
  const StudentType* s = e.io.Students.Find(source);
  if (s == nullptr) return groups;
  const int hours = std::min(ClassElectiveHoursOf(e, *s), kMaxHours);
  // Free hours are kept as 0, so entry i of the result belongs to hour i + 1.
  for (int h = 1; h <= hours; ++h) groups.push_back(s->TB[h]);
  return groups;
}

void CopyLessons(TEngine& e, int source, int target) {
  const StudentType* src = e.io.Students.Find(source);
  if (src == nullptr || e.io.Students.Find(target) == nullptr) return;
  for (int lesson : ChoicesOf(*src)) {
    if (CanChoose(e.io, target, lesson)) AddChoiceAlways(e.io, target, lesson);
  }
  // A group that spans two hours appears twice here; the PN test below turns the repeat away once
  // the target has his seat.
  for (int g : SourceGroupsByHour(e, source)) {
    const CommonType* group = e.io.Groups.Find(g);
    // A seat in a group of a lesson the target has not chosen would break the choice lists, and
    // a target who already sits in a group of the lesson keeps that seat: one group per lesson.
    if (group == nullptr || !HasChoice(e.io, target, group->Lesson)) continue;
    if (const LessonType* l = e.io.Lessons.Find(group->Lesson); l == nullptr || l->PN[target] != 0)
      continue;
    // Must precede StudentFits, which compares the member count with this bound. The raised bound
    // remains after the copy.
    e.HighBound[g] = kMaxGroupStudents;
    if (StudentFits(e, target, g)) AddStudent(e, g, target, SeatMode::List);
  }
}

}  // namespace tabloria
