/*
 * Draws a week grid of fixed size whose cells are worked out from the engine whenever they are
 * painted.
 */
#include "screens/school/week_grid.h"

#include <QHeaderView>

namespace tabloria {
namespace {

constexpr int kRowHeight = 20;

}  // namespace

TWeekGrid::TWeekGrid(const TEngine& engine, WeekHolder holder, QWidget* parent)
    : TLookGrid(
          "Grid",
          [this, e = &engine](int row, int column) {
            // Reads subject_ at each call, so ShowFor only has to change it and repaint. The
            // engine is held by pointer and must outlive the grid.
            return TableCellLook{.look = WeekGridLook(*e, subject_, row, column)};
          },
          {.current = CurrentMark::FrameFocusedCell,
           .header_row = false,
           .text = CellText::AtOffsets},
          parent) {
  subject_.holder = holder;
  SetShape(kWeekGridRows, std::vector<int>(kWeekGridColumns, kWeekGridColumnWidth));
  // The style's own minimum may exceed the column width and would then widen the columns.
  horizontalHeader()->setMinimumSectionSize(kWeekGridColumnWidth);
  SetRowHeights(kRowHeight, kRowHeight);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // "S-10" and above must fit the 20-pixel columns after the 2-pixel text offset.
  QFont font("Arial");
  font.setPixelSize(8);
  setFont(font);
  // The frame takes its width on both sides; without it the last row and column would be cut, with
  // no scroll bars to reach them.
  const int frame = 2 * frameWidth();
  setFixedSize(kWeekGridColumns * kWeekGridColumnWidth + frame, kWeekGridRows * kRowHeight + frame);
}

void TWeekGrid::ShowFor(int holder_no, int group) {
  subject_.holder_no = holder_no;
  subject_.group = group;
  Repaint();
}

}  // namespace tabloria
