/*
 * Derives the engine's working values from the classes, students, lessons and groups, and stores
 * them in the table, the lessons and the bound arrays. PrepareWorkingTables fixes the order: the
 * hour count must stand before FitClassCount divides by it.
 */
#include "engine/working_tables.h"

#include <algorithm>
#include <array>

namespace tabloria {

void ComputeHourCount(TEngine& e) {
  const TIOObj& io = e.io;
  int hours = 1;
  for (const ClssType& c : io.Classes.items) hours = std::max<int>(hours, c.clc);
  for (const StudentType& s : io.Students.items) hours = std::max(hours, StudentLoad(io, s.No));
  // The division drops the remainder: 41 hours with a unit of 2 give 20.
  e.io.Table.HourCount = std::min(hours / e.Unit(), kMaxHours);
}

void FitClassCount(TEngine& e) {
  TableType& t = e.io.Table;
  long long total = 0;
  for (const CommonType& g : e.io.Groups.items) {
    if (const LessonType* l = e.io.Lessons.Find(g.Lesson)) total += e.Span(*l);
  }
  // ComputeHourCount can leave 0 (1 / 2), which must not reach the division below.
  if (t.HourCount <= 0) return;
  if (static_cast<long long>(t.HourCount) * t.ClassCount < total) {
    // Rounds up: 95 hours over an HourCount of 20 give (95 + 19) / 20 = 5, since 4 columns hold
    // just 80.
    const long long wanted = (total + t.HourCount - 1) / t.HourCount;
    t.ClassCount = static_cast<int32_t>(std::min<long long>(wanted, kMaxHours));
  }
  t.ClassCount = std::min(t.ClassCount, kMaxHours);
}

void RecountGroups(TEngine& e) {
  std::array<int32_t, kMaxRecords + 1> count{};
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Lesson >= 1 && g.Lesson <= kMaxRecords) ++count[g.Lesson];
  }
  for (LessonType& l : e.io.Lessons.items) {
    // A lesson without groups keeps the grc it had.
    if (l.No >= 1 && l.No <= kMaxRecords && count[l.No] > 0) l.grc = count[l.No];
  }
}

void ComputeBounds(TEngine& e, bool strict) {
  const TableType& t = e.io.Table;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.No < 1 || g.No > kMaxRecords) continue;
    const LessonType* l = e.io.Lessons.Find(g.Lesson);
    const int gr_mx = l != nullptr ? l->gr_mx : 0;
    int high;
    if (e.lesson_maxima) {
      high = gr_mx;
    } else {
      high = t.GroupMax > 0 ? t.GroupMax : 200;
      // A positive gr_mx replaces GroupMax, but the quota stays the floor: gr_mx 20 with quota 24
      // gives 24.
      if (gr_mx > 0) high = std::max(g.Quota, gr_mx);
      high = std::max(high, g.Quota);
    }
    e.HighBound[g.No] = std::min(high, kMaxGroupStudents);
    // The loose form lets a small group off with its quota: quota 8 and GroupMin 10 give 8, strict
    // gives 10.
    e.LowBound[g.No] = strict ? t.GroupMin : std::min(g.Quota, t.GroupMin);
  }
}

void ComputeEvenHours(TEngine& e) {
  // An empty lesson list counts as even.
  e.even_hours = std::none_of(e.io.Lessons.items.begin(), e.io.Lessons.items.end(),
                              [](const LessonType& l) { return l.Wl % 2 != 0; });
}

void UpdateCounters(TEngine& e) {
  e.counters = CountGroups(e.io);
}

void PrepareWorkingTables(TEngine& e) {
  e.ResetTeacherAvailability();
  ComputeEvenHours(e);
  e.lesson_maxima = false;
  ComputeBounds(e, false);
  ComputeHourCount(e);
  FitClassCount(e);
  RecountGroups(e);
  // Replaces the loose LowBound values with GroupMin; HighBound comes out the same as before.
  ComputeBounds(e, true);
  UpdateCounters(e);
}

int ClassElectiveHours(const TEngine& e, int student) {
  const StudentType* s = e.io.Students.Find(student);
  return s != nullptr ? ClassElectiveHoursOf(e, *s) : 0;
}

int ClassElectiveHoursOf(const TEngine& e, const StudentType& s) {
  const ClssType* c = e.io.Classes.Find(s.Clss);
  return c != nullptr ? c->clc / e.Unit() : 0;
}

}  // namespace tabloria
