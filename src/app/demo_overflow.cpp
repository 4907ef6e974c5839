/*
 * Closes the grid, then reopens one double hour per place, filling a column before starting the
 * next.
 */
#include "app/demo_overflow.h"

#include <algorithm>

namespace tabloria {
namespace {

constexpr int kDoubleHours = 5;  // the demo's ten elective hours as double hours

}  // namespace

void CloseCellsForOverflow(TIOObj& io, int extra) {
  const int groups = static_cast<int>(io.Groups.items.size());
  const int places = std::clamp(groups - extra, 0, kMaxHours * kDoubleHours);
  TableType& t = io.Table;
  for (int h = 1; h <= kMaxHours; ++h) t.CellOpen[h].fill(0);
  for (int k = 0; k < places; ++k) {
    // For k = 7 this is column 2, and hours 5 and 6 open.
    const int column = 1 + k / kDoubleHours;
    const int hour = 1 + 2 * (k % kDoubleHours);
    t.CellOpen[hour][column] = 1;
    t.CellOpen[hour + 1][column] = 1;
  }
  // Rounds up: 7 places need 2 columns; no places still give 1.
  t.ClassCount = std::max(1, (places + kDoubleHours - 1) / kDoubleHours);
}

}  // namespace tabloria
