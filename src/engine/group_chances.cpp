#include "engine/group_chances.h"

#include <algorithm>
#include <vector>

#include "engine/conflict_tests.h"

namespace tabloria {
namespace {

int SpanOf(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  return l != nullptr ? e.Span(*l) : 0;
}

// The grid as slots: a slot is a first hour the search tries and an elective class whose cells of
// the span are all open; owner is the group dealt to it.
struct SlotGrid {
  int span = 0;
  int step = 1;  // hours between the first hours of two slots
  std::vector<int> hours, columns, owner;
  std::vector<char> seen;
};

// One augmenting path: the group gets a slot it may take, moving the owners along.
bool Augment(const TEngine& e, SlotGrid& grid, int group, int depth) {
  if (depth > static_cast<int>(e.io.Groups.items.size()) + 1) return false;
  for (size_t k = 0; k < grid.hours.size(); ++k) {
    if (grid.seen[k] || !FirstHourAllowed(e, group, grid.hours[k]) ||
        !TeacherAvailableFor(e, group, grid.hours[k])) {
      continue;
    }
    grid.seen[k] = 1;
    if (grid.owner[k] == 0 || Augment(e, grid, grid.owner[k], depth + 1)) {
      grid.owner[k] = group;
      return true;
    }
  }
  return false;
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

bool SlotsLeaveRoom(const TEngine& e, int group) {
  SlotGrid grid;
  grid.span = SpanOf(e, group);
  for (const CommonType& g : e.io.Groups.items) {
    if (SpanOf(e, g.No) != grid.span) return true;
  }
  if (grid.span == 2 && e.even_hours) {
    grid.step = 2;
  } else if (grid.span != 1) {
    return true;
  }
  const TableType& t = e.io.Table;
  for (int h = 1; h + grid.span - 1 <= e.Hours(); h += grid.step) {
    for (int c = 1; c <= e.Columns(); ++c) {
      bool open = true;
      for (int i = 0; i < grid.span && open; ++i) open = t.CellOpen[h + i][c] != 0;
      if (!open) continue;
      grid.hours.push_back(h);
      grid.columns.push_back(c);
      grid.owner.push_back(t.Cell[h][c]);
    }
  }
  // Every placed group must own the slot it stands on, or the slots prove nothing.
  size_t owned = 0;
  for (size_t k = 0; k < grid.owner.size(); ++k) {
    const int g = grid.owner[k];
    if (g == 0) continue;
    const CommonType* placed = e.io.Groups.Find(g);
    if (placed == nullptr || placed->Hour != grid.hours[k] || placed->Column != grid.columns[k] ||
        !FirstHourAllowed(e, g, grid.hours[k]) || !TeacherAvailableFor(e, g, grid.hours[k])) {
      return true;
    }
    ++owned;
  }
  size_t placed = 0;
  for (const CommonType& g : e.io.Groups.items) placed += g.Placed != 0 ? 1 : 0;
  if (owned != placed) return true;
  grid.seen.assign(grid.hours.size(), 0);
  return Augment(e, grid, group, 0);
}

}  // namespace tabloria
