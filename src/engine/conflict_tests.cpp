/*
 * Answers yes-or-no questions about seating and placing, plus the range of a lesson's quotas. One
 * set of tests takes a proposed hour or column for a group; the other reads the hours of a group
 * already placed, through PlacedHours. Each test covers one condition, so a caller deciding on a
 * place has to combine them. Hours are checked against the grid before they index a table.
 */
#include "engine/conflict_tests.h"

#include <algorithm>

#include "engine/working_tables.h"

namespace tabloria {
namespace {

bool ColumnInGrid(int column) {
  return column >= 1 && column <= kMaxHours;
}

// The placed group's hours as a range inside the grid; false for an unplaced group.
bool PlacedHours(const TEngine& e, const CommonType& g, int& hour, int& span) {
  const LessonType* l = LessonOf(e, g);
  if (l == nullptr || g.Placed == 0) return false;
  hour = g.Hour;
  span = e.Span(*l);
  // hour and span are already written when this fails, so callers must look at the result before
  // using them.
  return HoursInGrid(hour, span);
}

// The caller must have checked that the range lies in the grid. With hour 5 and span 2 it reads
// TB[5] and TB[6]; any nonzero entry counts as busy, whichever group caused it.
template <class R>
bool HoursFree(const R& holder, int hour, int span) {
  for (int i = 0; i < span; ++i) {
    if (holder.TB[hour + i] != 0) return false;
  }
  return true;
}

// A teacher or room number without a record has no hours to clash with: it passes, and marking
// it later writes nothing.
template <class R>
bool HolderFreeForGroup(const TEngine& e, int group, const R* holder) {
  const CommonType* g = e.io.Groups.Find(group);
  int hour = 0, span = 0;
  // Tested before the holder, so an unplaced group fails even for a number without a record.
  if (g == nullptr || !PlacedHours(e, *g, hour, span)) return false;
  return holder == nullptr || HoursFree(*holder, hour, span);
}

template <class Pick>
int LessonQuota(const TEngine& e, int lesson, Pick pick) {
  int result = 0;
  bool any = false;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Lesson != lesson) continue;
    // The first quota is taken as it stands; otherwise a minimum would stick at the initial 0.
    // Quotas 12, 15, 9 give 12, 12, 9 for min and 12, 15, 15 for max.
    result = any ? pick(result, g.Quota) : g.Quota;
    any = true;
  }
  return result;
}

}  // namespace

bool StudentFree(const TEngine& e, int student, const CommonType& g) {
  const StudentType* s = e.io.Students.Find(student);
  int hour = 0, span = 0;
  if (s == nullptr || !PlacedHours(e, g, hour, span)) return false;
  // A group starting in hour 7 with span 2 ends in hour 8, so a class with 7 elective hours
  // refuses it.
  if (hour + span - 1 > ClassElectiveHoursOf(e, *s)) return false;
  return HoursFree(*s, hour, span);
}

const LessonType* LessonOf(const TEngine& e, const CommonType& g) {
  return e.io.Lessons.Find(g.Lesson);
}

bool CellsFree(const TEngine& e, int group, int hour, int column) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr || !ColumnInGrid(column) || !HoursInGrid(hour, e.Span(*l))) return false;
  const TableType& t = e.io.Table;
  for (int i = 0; i < e.Span(*l); ++i) {
    // One filled or closed cell refuses the whole span. The group's own cells are not excepted, so
    // a placed group finds its present place taken.
    if (t.Cell[hour + i][column] != 0 || t.CellOpen[hour + i][column] == 0) return false;
  }
  return true;
}

bool GroupHourOpen(const TEngine& e, int group, int hour) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr || !HoursInGrid(hour, e.Span(*l))) return false;
  for (int i = 0; i < e.Span(*l); ++i) {
    if (g->HourOpen[hour + i] == 0) return false;
  }
  return true;
}

bool TeacherFreeAt(const TEngine& e, int group, int hour) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr || !HoursInGrid(hour, e.Span(*l))) return false;
  const TeacherType* t = g->Teacher > 0 ? e.io.Teachers.Find(g->Teacher) : nullptr;
  if (t == nullptr) return true;
  for (int i = 0; i < e.Span(*l); ++i) {
    if (t->TB[hour + i] != 0 || e.Available(g->Teacher, hour + i) == 0) return false;
  }
  return true;
}

bool LessonHourCap(const TEngine& e, int group, int hour, int level) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr || hour < 1 || hour > kMaxHours) return false;
  // A negative te_mx lifts the level test as well as the cap.
  if (l->te_mx < 0) return true;
  // With te_mx 3 and level 2, one group of the lesson in the row passes and two fail; with te_mx 0
  // the level decides for any level up to 100.
  const int cap = l->te_mx == 0 ? 100 : l->te_mx;
  int n = 0;
  for (int c = 1; c <= e.Columns(); ++c) {
    const CommonType* other = e.io.Groups.Find(e.io.Table.Cell[hour][c]);
    // Counts by what the row's cells hold, without looking at the hour in which the other group
    // started.
    if (other != nullptr && other->Lesson == g->Lesson) ++n;
  }
  return n < level && n < cap;
}

bool StudentFits(const TEngine& e, int student, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || !StudentFree(e, student, *g)) return false;
  // The comparison is strict because the student still has to be added: with a bound of 20, a
  // count of 19 passes and 20 fails.
  return g->StCount < e.HighBound[g->No];
}

bool TeacherFreeForGroup(const TEngine& e, int group, int teacher) {
  return HolderFreeForGroup(e, group, e.io.Teachers.Find(teacher));
}

bool RoomFreeForGroup(const TEngine& e, int group, int room) {
  return HolderFreeForGroup(e, group, e.io.Rooms.Find(room));
}

bool GroupHasWaitingStudent(const TEngine& e, int sel, int other) {
  const CommonType* a = e.io.Groups.Find(sel);
  const CommonType* b = e.io.Groups.Find(other);
  const LessonType* l = a != nullptr ? LessonOf(e, *a) : nullptr;
  if (l == nullptr || b == nullptr) return false;
  const int sx = std::clamp(l->SX, 0, IntegerType::size());
  for (int i = 1; i <= sx; ++i) {
    const int s = l->SN[i];
    // The range test must come first, since s is used as an index into PN.
    if (s >= 1 && s <= kMaxStudents && l->PN[s] == 0 && GroupHoldsStudent(*b, s)) return true;
  }
  return false;
}

int LessonQuotaMax(const TEngine& e, int lesson) {
  return LessonQuota(e, lesson, [](int a, int b) { return std::max(a, b); });
}

int LessonQuotaMin(const TEngine& e, int lesson) {
  return LessonQuota(e, lesson, [](int a, int b) { return std::min(a, b); });
}

}  // namespace tabloria
