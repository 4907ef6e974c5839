// The one way the grids turn a cell look of the core into pixels and into model data: background,
// text in the look's colour and weight, clipped to the cell. Every grid's delegate paints through
// PaintCell and every grid model answers its roles through CellData.
#pragma once

#include <QVariant>

#include "data/list_cell.h"

class QFont;
class QPainter;
class QRect;

namespace tabloria {

// Where a grid puts a cell's text. AtOffsets: at the look's x/y from the top left, a header
// centred across its column (HeaderTextX) — the list grids and the week grid. Middle: centred in
// the row's height after kMiddleTextInset, a header centred both ways — grids whose rows change
// height with their font.
enum class CellText { AtOffsets, Middle };

// Where a Middle body text starts, from the cell's left edge.
inline constexpr int kMiddleTextInset = 3;

// Paints look into cell in font (made bold when the look is); the painter's state is kept.
void PaintCell(QPainter& painter, const QRect& cell, const CellLook& look, const QFont& font,
               CellText place);

// The look's text (DisplayRole) or colours (BackgroundRole, ForegroundRole); empty otherwise.
QVariant CellData(const CellLook& look, int role);

}  // namespace tabloria
