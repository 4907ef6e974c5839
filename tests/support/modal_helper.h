// Answers the next modal dialog from a zero-time timer, the way a user would, and records that
// it did. Every screen test uses it to drive dialogs opened with exec().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace tabloria::testing {

class ModalAnswer {
 public:
  // When a modal dialog becomes active, act(dialog) runs (press a button, type keys...).
  explicit ModalAnswer(std::function<void(QDialog*)> act) : act_(std::move(act)) { Arm(); }
  bool fired() const { return fired_; }
  QString caption() const { return caption_; }

 private:
  void Arm() {
    QTimer::singleShot(0, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) {
        if (++tries_ < 500) Arm();
        return;
      }
      fired_ = true;
      caption_ = d->windowTitle();
      act_(d);
    });
  }
  std::function<void(QDialog*)> act_;
  bool fired_ = false;
  int tries_ = 0;
  QString caption_;
};

}  // namespace tabloria::testing
