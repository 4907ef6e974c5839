// What a long run (export, import) is given by its caller: a pump that lets pending window
// messages run, the progress counter's display, and a stop flag the run polls.
// Named apart from the engine's RunHooks: two different classes of one name in one program break
// the one-definition rule, and the linker then keeps either one's inline members for both.
#pragma once

#include <functional>

namespace tabloria {

struct WorkbookHooks {
  std::function<void()> pump;             // desktop: rate-limited processEvents
  std::function<void(int)> show_counter;  // the counter "Sayfa"
  const bool* stop = nullptr;             // set by a stop button; may stay null

  void Pump() const {
    if (pump) pump();
  }
  void Show(int counter) const {
    if (show_counter) show_counter(counter);
  }
  bool Stopped() const { return stop != nullptr && *stop; }
};

}  // namespace tabloria
