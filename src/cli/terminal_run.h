// The terminal's side of a long run of tabloria-cli: Ctrl-C sets the stop flag as "Durdur" does
// (the run ends at its next check, keeping what was placed), and while it runs a progress line
// (groups placed, search level) is rewritten on stderr at most a few times a second when stderr
// is a terminal. One at a time; it owns the SIGINT handler while it lives.
#pragma once

#include <chrono>
#include <iosfwd>

#include "engine/run_hooks.h"

namespace tabloria::cli {

class TerminalRun {
 public:
  // Fills hooks.pump; the hooks must outlive the object.
  explicit TerminalRun(RunHooks& hooks);
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // Ctrl-C was pressed since the object was made.
  bool Interrupted() const;

 private:
  void Pump(RunProgress& run);

  bool show_ = false;
  bool shown_ = false;
  std::chrono::steady_clock::time_point next_;
  void (*previous_)(int) = nullptr;
};

}  // namespace tabloria::cli
