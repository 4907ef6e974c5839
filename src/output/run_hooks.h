// What a long run (export, import, printing) is given by its caller: a pump that lets pending
// window messages run, the progress counter's display, and a stop flag the run polls.
// Named apart from the engine's RunHooks: two different classes of one name in one program break
// the one-definition rule, and the linker then keeps either one's inline members for both.
#pragma once

#include <functional>
#include <stdexcept>

namespace tabloria {

// Raised at a step of a run whose stop flag is set. An export writes nothing then, an import
// applies nothing.
class RunStopped : public std::runtime_error {
 public:
  RunStopped() : std::runtime_error("the run was stopped") {}
};

struct WorkbookHooks {
  std::function<void()> pump;             // desktop: rate-limited processEvents
  std::function<void(int)> show_counter;  // the counter "Sayfa" (sheets built, pages printed)
  const bool* stop = nullptr;             // set by a stop button; may stay null

  void Pump() const {
    if (pump) pump();
  }
  void Show(int counter) const {
    if (show_counter) show_counter(counter);
  }
  bool Stopped() const { return stop != nullptr && *stop; }
  // A point where the run may end: lets messages run, then throws RunStopped when stop is set.
  // Only where nothing is half changed (building sheets, reading a workbook).
  void Step() const {
    Pump();
    if (Stopped()) throw RunStopped();
  }
};

}  // namespace tabloria
