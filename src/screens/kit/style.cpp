/*
 * Sets up the application's look and decides the colours a grid cell is painted in. ApplyStyle
 * installs Fusion and the palette, whose highlight comes from the same constants SelectionLook
 * uses, so both kinds of selection agree. ShownLook picks whether a cell gets the selection look,
 * and SelectionLook swaps the text colour only where the contrast is too low.
 */
#include "screens/kit/style.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>

namespace tabloria {
namespace {

// White text on it reads at 13:1, yellow marks at 12:1.
constexpr Rgb kSelectionBack{0, 0, 170};
constexpr Rgb kSelectionText = colours::kWhite;
constexpr Rgb kPaleSelectionBack = colours::kWhite;
constexpr Rgb kPaleSelectionText = kSelectionBack;

}  // namespace

QPalette TabloriaPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  p.setColor(QPalette::Button, QColor(206, 206, 206));
  p.setColor(QPalette::Base, QColor(245, 245, 245));
  p.setColor(QPalette::AlternateBase, QColor(225, 225, 225));
  p.setColor(QPalette::Highlight, ToQt(kSelectionBack));
  p.setColor(QPalette::HighlightedText, ToQt(kSelectionText));
  // Fusion's disabled grey nearly vanishes on a grey window; a darker grey still reads as
  // disabled.
  const QColor disabled(72, 72, 72);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, disabled);
  }
  p.setColor(QPalette::Disabled, QPalette::Light, QColor(192, 192, 192));
  return p;
}

void ApplyStyle(QApplication& app) {
  app.setStyle(QStyleFactory::create("Fusion"));
  app.setPalette(TabloriaPalette());
}

CellLook SelectionLook(CellLook look, bool focused) {
  look.background = focused ? kSelectionBack : kPaleSelectionBack;
  // The background is set first because the contrast is measured against it: a yellow mark keeps
  // its colour on the dark blue at about 12:1, but on the pale white it falls to about 1:1 and
  // turns blue.
  if (ContrastRatio(look.foreground, look.background) < kReadableContrast) {
    look.foreground = focused ? kSelectionText : kPaleSelectionText;
  }
  return look;
}

CellLook ShownLook(const CellLook& look, bool on_selected_row, bool focused) {
  if (on_selected_row) return SelectionLook(look, focused);
  return look.selected ? SelectionLook(look, true) : look;
}

void DrawCurrentFrame(QPainter& painter, const QRect& cell) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 1));
  // A one-pixel pen draws one pixel beyond the rectangle's width and height, so a 100 x 18 cell
  // needs a 99 x 17 rectangle to stay inside itself.
  painter.drawRect(cell.adjusted(0, 0, -1, -1));
  painter.setPen(QPen(Qt::yellow, 1));
  painter.drawRect(cell.adjusted(1, 1, -2, -2));
  painter.restore();
}

}  // namespace tabloria
