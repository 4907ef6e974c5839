// Mapping elective hours onto the days and periods of the real week (the week map of table.tbr).
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "data/settings_records.h"

namespace tabloria {

// Cells of the week map that hold the elective hour.
int WeekMapUses(const TableType& table, int hour);

// A double click on week-map cell [day, period] with the elective hour of the grid's current row:
// a cell that holds an hour becomes empty, whatever the hour; an empty cell takes the hour while
// the hour fills fewer than PeriodUnit cells (at least one). False when nothing changed (a day,
// period or hour outside the map, or an hour already mapped in full).
bool ToggleWeekMapCell(TableType& table, int day, int period, int hour);

}  // namespace tabloria
