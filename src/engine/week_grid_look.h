// The week grid of the assignment screens: 8 rows (header + days) by 16 columns (header +
// periods 1..15). Each day/period cell shows the elective hour the week map holds there and
// whether the selected teacher or room is busy (or, for a teacher, unavailable) at it.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "data/list_cell.h"
#include "engine/engine.h"

namespace tabloria {

inline constexpr int kWeekGridRows = 8;
inline constexpr int kWeekGridColumns = 16;
inline constexpr int kWeekGridColumnWidth = 20;

// Whose hours the grid shows.
enum class WeekHolder { Teacher, Room };

struct WeekGridSubject {
  WeekHolder holder = WeekHolder::Teacher;
  int holder_no = 0;  // the selected teacher or room, 0 = none
  int group = 0;      // the selected group: its first hour shows in yellow text
};

// The look of cell (row, column); row 0 and column 0 are the headers.
CellLook WeekGridLook(const TEngine& e, const WeekGridSubject& subject, int row, int column);

}  // namespace tabloria
