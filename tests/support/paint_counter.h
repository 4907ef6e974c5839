// Counts the paint events a widget receives: a test's proof that the window kept repainting while
// long work ran.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tabloria::testing {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace tabloria::testing
