// TWeekGrid: the week grid of the assignment screens (days by periods), the kit's look grid
// painting each cell as WeekGridLook decides for the selected teacher or room and group. The
// engine belongs to the screen; the grid only reads it.
#pragma once

#include "engine/week_grid_look.h"
#include "screens/kit/look_grid.h"

namespace tabloria {

class TWeekGrid : public TLookGrid {
  Q_OBJECT
 public:
  TWeekGrid(const TEngine& engine, WeekHolder holder, QWidget* parent = nullptr);

  // Shows the hours of this teacher (room) and the first hour of this group; repaints.
  void ShowFor(int holder_no, int group);
  CellLook LookAt(int row, int column) const { return lookModel()->Look(row, column).look; }
  const WeekGridSubject& Subject() const { return subject_; }

 private:
  WeekGridSubject subject_;
};

}  // namespace tabloria
