// Answers a modal dialog the way a user would. A ModalAnswer waits for a dialog of the named class
// (its object name, which every screen sets to its class name) to become the active modal window,
// then runs act on it. It lives in the test's scope: its timer dies with it, so it never answers a
// dialog of a later test, and when it is destroyed without having answered, the test fails.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>

namespace tabloria::testing {

class ModalAnswer {
 public:
  ModalAnswer(const char* dialog_class, std::function<void(QDialog*)> act)
      : class_(dialog_class), act_(std::move(act)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;
  ~ModalAnswer() {
    timer_.stop();
    if (!fired_ && expected_) {
      ADD_FAILURE() << "the dialog " << class_ << " never appeared";
    }
  }

  // For a dialog that may rightly stay away: no failure when it does not appear.
  ModalAnswer& Optional() {
    expected_ = false;
    return *this;
  }
  bool fired() const { return fired_; }
  QString caption() const { return caption_; }

 private:
  void Poll() {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || d->objectName() != QString::fromUtf8(class_.c_str())) {
      if (++tries_ > 2000) timer_.stop();  // ~10 s: the destructor reports it
      return;
    }
    timer_.stop();
    fired_ = true;
    caption_ = d->windowTitle();
    act_(d);
  }

  std::string class_;
  std::function<void(QDialog*)> act_;
  QTimer timer_;
  bool fired_ = false;
  bool expected_ = true;
  int tries_ = 0;
  QString caption_;
};

// Runs act on the dialog of class dialog_class while open shows it modally; act closes it.
inline void WhileOpen(const char* dialog_class, const std::function<void()>& open,
                      std::function<void(QDialog*)> act) {
  ModalAnswer answer(dialog_class, std::move(act));
  open();
}

}  // namespace tabloria::testing
