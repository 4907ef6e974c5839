// TScreenRegistry: every screen of the desktop program, created once, owned by one Qt parent (the
// main window) and found by its exact type. The registry only points at the screens; it never
// deletes them.
#pragma once

#include <QDialog>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tabloria {

class TScreenRegistry {
 public:
  explicit TScreenRegistry(QWidget& owner) : owner_(owner) {}

  // Creates the one screen of type T with the owner as its last constructor argument (its
  // parent). A second screen of the same type is a programming error.
  template <class T, class... Args>
  T& Create(Args&&... args) {
    if (by_type_.contains(typeid(T))) {
      throw std::logic_error(std::string("a second screen ") + T::staticMetaObject.className());
    }
    auto* screen = new T(std::forward<Args>(args)..., &owner_);
    screens_.push_back(screen);
    by_type_.emplace(typeid(T), screen);
    return *screen;
  }

  // The screen of type T; nullptr when none was created.
  template <class T>
  T* Find() const {
    const auto it = by_type_.find(typeid(T));
    return it != by_type_.end() ? static_cast<T*>(it->second) : nullptr;
  }

  // The screen of type T; a set wired to a screen it never created is a programming error, raised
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
  std::unordered_map<std::type_index, QDialog*> by_type_;
};

}  // namespace tabloria
