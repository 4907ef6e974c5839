/*
 * Counts and edits the cells of the week map, keeping one hour from taking more cells than
 * PeriodUnit allows.
 */
#include "engine/week_map.h"

#include <algorithm>

#include "data/school_records.h"

namespace tabloria {
namespace {

constexpr int kDays = 7;
constexpr int kPeriods = 15;  // the columns the screen shows of the 18 a day holds

}  // namespace

int WeekMapUses(const TableType& table, int hour) {
  int n = 0;
  for (int d = 1; d <= kDays; ++d) {
    // Counts all 18 periods, so an hour held in 16 to 18, beyond ToggleWeekMapCell's reach, still
    // uses up its share.
    for (int p = 1; p <= 18; ++p) n += table.WeekMap[d][p] == hour;
  }
  return n;
}

bool ToggleWeekMapCell(TableType& table, int day, int period, int hour) {
  if (day < 1 || day > kDays || period < 1 || period > kPeriods) return false;
  int32_t& cell = table.WeekMap[day][period];
  if (cell != 0) {
    cell = 0;
    return true;
  }
  if (hour < 1 || hour > kMaxHours) return false;
  // A PeriodUnit of 0 counts as 1; with 2, a third cell is refused.
  if (WeekMapUses(table, hour) >= std::max(1, table.PeriodUnit)) return false;
  cell = hour;
  return true;
}

}  // namespace tabloria
