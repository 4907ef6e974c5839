// The look of the desktop program: Qt's Fusion style with a quiet grey palette in the spirit of
// the original, whose disabled texts stay readable on the grey windows, and the one selection look
// every grid paints its selected cells in.
#pragma once

#include <QColor>

#include "data/list_cell.h"

class QApplication;
class QPainter;
class QPalette;
class QRect;

namespace tabloria {

void ApplyStyle(QApplication& app);

// A colour of the core's looks as Qt paints it.
inline QColor ToQt(const Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

// The palette ApplyStyle sets.
QPalette TabloriaPalette();

// A selected grid cell (a list's current row, or a cell the core shows selected): the selection
// colours of the palette, keeping the cell's own text colour (a mark) only where it reads at
// kReadableContrast on them. Without the focus the selection is pale, as Qt's lists show it.
CellLook SelectionLook(CellLook look, bool focused);
// A cell as a grid shows it: in the selection look on the grid's selected row, else in the
// focused selection look where the core marks it selected, else as it is.
CellLook ShownLook(const CellLook& look, bool on_selected_row, bool focused);

// The frame round the current cell or row of a grid that shows it by a frame: yellow inside a
// dark line, so that it shows on light cells and on dark ones.
void DrawCurrentFrame(QPainter& painter, const QRect& cell);

}  // namespace tabloria
