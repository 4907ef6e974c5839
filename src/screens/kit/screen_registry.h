// TScreenRegistry: every screen of the desktop program, created once, owned by one Qt parent (the
// main window) and found by its class. The registry only points at the screens; it never deletes
// them.
#pragma once

#include <QDialog>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tabloria {

class TScreenRegistry {
 public:
  explicit TScreenRegistry(QWidget& owner) : owner_(owner) {}

  // Creates a screen of class T with the owner as its last constructor argument (its parent).
  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto* screen = new T(std::forward<Args>(args)..., &owner_);
    screens_.push_back(screen);
    return *screen;
  }

  // The screen of class T; nullptr when none was created.
  template <class T>
  T* Find() const {
    for (QDialog* s : screens_) {
      if (auto* t = qobject_cast<T*>(s)) return t;
    }
    return nullptr;
  }

  // The screen of class T; a set wired to a screen it never created is a programming error, raised
  // at once (at start-up) instead of leaving a button that does nothing.
  template <class T>
  T& Get() const {
    if (T* t = Find<T>()) return *t;
    throw std::logic_error(std::string("no screen ") + T::staticMetaObject.className() +
                           " was created");
  }

  // Every screen, in the order of creation.
  const std::vector<QDialog*>& All() const { return screens_; }

 private:
  QWidget& owner_;
  std::vector<QDialog*> screens_;
};

}  // namespace tabloria
