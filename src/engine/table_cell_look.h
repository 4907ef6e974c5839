// What each cell of the preparation screen's hour × class grid and of its week map shows: text,
// colours and the lines that mark the hours. The screen's models only return what these decide.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "data/list_cell.h"
#include "engine/engine.h"

namespace tabloria {

// The columns of the hour × class grid.
inline constexpr int kTableColumns = 6;
// The week map: a header row and a header column around 7 days × 15 periods.
inline constexpr int kWeekMapRows = 8;
inline constexpr int kWeekMapColumns = 16;

// What the grid's colours follow: the group and the student chosen in the lists and the hour of
// the grid's current row.
struct TableSelection {
  int group = 0;
  int student = 0;
  int current_hour = 0;
};

struct TableCellLook {
  CellLook look;
  bool hour_line = false;  // a blue line along the top: the first class row of an hour
};

// Elective hour and class of body row r (1-based) for the grid's ClassCount; {0, 0} outside.
struct GridPlace {
  int hour = 0;
  int column = 0;
};
GridPlace TableRowPlace(const TEngine& e, int row);
// Body rows of the grid: HourCount × ClassCount as far as the grid reaches.
int TableBodyRows(const TEngine& e);
// The group in the cell of body row r; 0 when it is empty or r lies outside the grid.
int TableRowGroup(const TEngine& e, int row);

// The look of grid cell (row, column), row 0 the header. Changes nothing (the seating test raises
// a bound for a moment and puts it back).
TableCellLook TableGridLook(TEngine& e, const TableSelection& sel, int row, int column);

// The look of week-map cell (row, column): row 0 the periods, column 0 the days.
CellLook WeekMapLook(const TableType& table, int row, int column);

}  // namespace tabloria
