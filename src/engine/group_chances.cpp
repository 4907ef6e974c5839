#include "engine/group_chances.h"

#include <algorithm>

#include "engine/conflict_tests.h"

namespace tabloria {
namespace {

int SpanOf(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  return l != nullptr ? e.Span(*l) : 0;
}

}  // namespace

bool FirstHourAllowed(const TEngine& e, int group, int hour) {
  const int span = SpanOf(e, group);
  if (span < 1 || hour < 1 || hour > e.Hours() - span + 1) return false;
  if (e.even_hours && hour % 2 == 0) return false;
  return GroupHourOpen(e, group, hour);
}

bool HasOpenColumn(const TEngine& e, int hour, int span) {
  if (!HoursInGrid(hour, span)) return false;
  for (int c = 1; c <= e.Columns(); ++c) {
    bool open = true;
    for (int i = 0; i < span && open; ++i) open = e.io.Table.CellOpen[hour + i][c] != 0;
    if (open) return true;
  }
  return false;
}

bool TeacherAvailableFor(const TEngine& e, int group, int hour) {
  const CommonType* g = e.io.Groups.Find(group);
  const int span = SpanOf(e, group);
  if (g == nullptr || !HoursInGrid(hour, span)) return false;
  // A teacher number without a record blocks nothing, as in TeacherFreeAt.
  if (g->Teacher <= 0 || e.io.Teachers.Find(g->Teacher) == nullptr) return true;
  for (int i = 0; i < span; ++i) {
    if (e.Available(g->Teacher, hour + i) == 0) return false;
  }
  return true;
}

bool CouldEverSit(const TEngine& e, int group) {
  const int span = SpanOf(e, group);
  // A lesson of no hours needs no cell: nothing here can rule it out.
  if (span < 1) return true;
  for (int h = 1; h <= e.Hours() - span + 1; ++h) {
    if (FirstHourAllowed(e, group, h) && TeacherAvailableFor(e, group, h) &&
        HasOpenColumn(e, h, span)) {
      return true;
    }
  }
  return false;
}

bool EnoughFreeCells(const TEngine& e, int group) {
  const int span = SpanOf(e, group);
  if (span < 1) return true;
  // A cell counts only when some group could stand on it: it lies in a run of open cells of the
  // shortest span that starts at an hour the search tries. Longer spans and later starts cover no
  // cell outside such runs, and the cells a group already holds never return to the count.
  int shortest = span;
  for (const CommonType& other : e.io.Groups.items) {
    const int s = SpanOf(e, other.No);
    if (s >= 1) shortest = std::min(shortest, s);
  }
  const TableType& t = e.io.Table;
  const int hours = e.Hours();
  int free = 0;
  for (int c = 1; c <= e.Columns(); ++c) {
    int usable_until = 0;  // last hour of the latest open run of the shortest span
    for (int h = 1; h <= hours; ++h) {
      const int last = h + shortest - 1;
      const bool start_ok = !(e.even_hours && h % 2 == 0) && last <= hours;
      bool open_run = start_ok;
      for (int i = 0; i < shortest && open_run; ++i) open_run = t.CellOpen[h + i][c] != 0;
      if (open_run) usable_until = last;
      if (h <= usable_until && t.Cell[h][c] == 0 && ++free >= span) return true;
    }
  }
  return false;
}

}  // namespace tabloria
