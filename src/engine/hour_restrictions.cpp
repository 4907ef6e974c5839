/*
 * Derives the look of the hour grid from a group's HourOpen bytes and its place in the timetable,
 * and flips those bytes. Drawing reads the same bytes that ToggleHourOpen writes, so a redraw
 * shows the new state.
 */
#include "engine/hour_restrictions.h"

#include <algorithm>
#include <string>

#include "data/school_records.h"

namespace tabloria {
namespace {

// True when the placed group occupies the elective hour.
bool GroupOccupiesHour(const TIOObj& io, const CommonType& g, int hour) {
  if (g.Placed == 0 || hour < 1 || hour > kMaxHours) return false;
  if (g.Column < 1 || g.Column > kMaxHours) return false;
  // Comparing the cell itself marks each hour of a longer group, not just its first.
  return io.Table.Cell[hour][g.Column] == g.No;
}

}  // namespace

int HourGridRows(const TIOObj& io) {
  // An HourCount of 18 gives 19 rows; 0 is raised to 1 and gives 2.
  return std::clamp(io.Table.HourCount, 1, kMaxHours) + 1;
}

CellLook HourGridLook(const TIOObj& io, int group, int row, int column) {
  CellLook c;
  if (row == 0) {
    c.header = true;
    c.background = colours::kSkyBlue;
    c.text = column == 0 ? "SAAT" : "DURUM";
    return c;
  }
  if (column == 0) {
    c.background = colours::kSkyBlue;
    c.text = "S-" + std::to_string(row);
    return c;
  }
  const CommonType* g = io.Groups.Find(group);
  const bool open = g != nullptr && row <= kMaxHours && g->HourOpen[row] != 0;
  c.background = open ? colours::kMoneyGreen : colours::kRed;
  if (g != nullptr && GroupOccupiesHour(io, *g, row)) c.text = "  X";
  return c;
}

bool ToggleHourOpen(TIOObj& io, int group, int hour, bool all_of_teacher) {
  CommonType* g = io.Groups.Find(group);
  if (g == nullptr || hour < 1 || hour > kMaxHours) return false;
  // Decided once from this group, so a teacher's groups with mixed values end up equal: if this
  // one is open, all of them close.
  const uint8_t value = g->HourOpen[hour] != 0 ? 0 : 1;
  if (!all_of_teacher) {
    g->HourOpen[hour] = value;
    return true;
  }
  if (g->Teacher == 0) return false;
  const int teacher = g->Teacher;
  for (CommonType& other : io.Groups.items) {
    if (other.Teacher == teacher) other.HourOpen[hour] = value;
  }
  return true;
}

}  // namespace tabloria
