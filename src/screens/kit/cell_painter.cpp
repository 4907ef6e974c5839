/*
 * Fills a cell before drawing its text, leaving the painter as it was found, and answers a model's
 * text and colour roles from the same look, so what a delegate paints and what the model reports
 * agree.
 */
#include "screens/kit/cell_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "screens/kit/style.h"

namespace tabloria {

void PaintCell(QPainter& painter, const QRect& cell, const CellLook& look, const QFont& font,
               CellText place) {
  painter.save();
  painter.fillRect(cell, ToQt(look.background));
  QFont f = font;
  f.setBold(look.bold);
  painter.setFont(f);
  painter.setPen(ToQt(look.foreground));
  // Bounds the text: a caption wider than its column is cut at the cell's edge instead of running
  // into the neighbour.
  painter.setClipRect(cell);
  const QString text = QString::fromStdString(look.text);
  if (place == CellText::Middle) {
    const int flags = Qt::AlignVCenter | (look.header ? Qt::AlignHCenter : Qt::AlignLeft);
    painter.drawText(cell.adjusted(look.header ? 0 : kMiddleTextInset, 0, 0, 0), flags, text);
  } else {
    const int x =
        look.header ? HeaderTextX(cell.width(), QFontMetrics(f).horizontalAdvance(text)) : look.x;
    painter.drawText(cell.adjusted(x, look.y, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
  }
  painter.restore();
}

QVariant CellData(const CellLook& look, int role) {
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(look.text);
    case Qt::BackgroundRole:
      return ToQt(look.background);
    case Qt::ForegroundRole:
      return ToQt(look.foreground);
    default:
      return {};
  }
}

}  // namespace tabloria
