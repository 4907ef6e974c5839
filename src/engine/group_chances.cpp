#include "engine/group_chances.h"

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
  int free = 0;
  for (int h = 1; h <= e.Hours(); ++h) {
    for (int c = 1; c <= e.Columns(); ++c) {
      if (e.io.Table.CellOpen[h][c] != 0 && e.io.Table.Cell[h][c] == 0 && ++free >= span)
        return true;
    }
  }
  return false;
}

}  // namespace tabloria
