#include "screens/kit/style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace tabloria {

QPalette TabloriaPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  p.setColor(QPalette::Button, QColor(206, 206, 206));
  p.setColor(QPalette::Base, QColor(245, 245, 245));
  p.setColor(QPalette::AlternateBase, QColor(225, 225, 225));
  p.setColor(QPalette::Highlight, QColor(0, 0, 255));
  p.setColor(QPalette::HighlightedText, Qt::white);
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

}  // namespace tabloria
