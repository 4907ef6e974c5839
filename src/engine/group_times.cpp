/*
 * Turns a group's placed hours into display text by looking up which week-map slots carry them.
 */
#include "engine/group_times.h"

#include "engine/conflict_tests.h"

namespace tabloria {

std::string GroupTimesText(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr || g->Placed == 0) return {};
  // Both ends are inclusive: first hour 5 with a span of 2 gives 5..6.
  const int first = g->Hour, last = g->Hour + e.Span(*l) - 1;
  std::string text;
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 18; ++p) {
      const int h = e.io.Table.WeekMap[d][p];
      // A zero slot carries no elective hour.
      if (h != 0 && h >= first && h <= last) {
        text += std::string(" ") + kDayNames[d - 1] + " " + std::to_string(p) + ".DERS";
      }
    }
  }
  return text;
}

std::string GroupStatusText(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  return g != nullptr && g->Placed != 0 ? "Tamam" : "";
}

}  // namespace tabloria
