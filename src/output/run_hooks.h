// What a long run (export, import) is given by its caller: a pump that lets pending window
// messages run, the progress counter's display, and a stop flag the run polls.
#pragma once

#include <functional>

namespace tabloria {

struct RunHooks {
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
