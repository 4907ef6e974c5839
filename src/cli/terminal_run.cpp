#include "cli/terminal_run.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include "common/platform.h"

namespace tabloria::cli {
namespace {

// Written by the signal handler only; lock-free so the handler may touch it.
std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) {
  g_interrupted.store(true);
}

constexpr auto kProgressEvery = std::chrono::milliseconds(250);

}  // namespace

TerminalRun::TerminalRun(RunHooks& hooks)
    : show_(platform::StderrIsTerminal()), next_(std::chrono::steady_clock::now()) {
  g_interrupted.store(false);
  previous_ = std::signal(SIGINT, OnInterrupt);
  hooks.pump = [this](RunProgress& run) { Pump(run); };
}

TerminalRun::~TerminalRun() {
  std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
  if (shown_) std::cerr << "\n";
}

bool TerminalRun::Interrupted() const {
  return g_interrupted.load();
}

void TerminalRun::Pump(RunProgress& run) {
  if (g_interrupted.load(std::memory_order_relaxed)) run.RequestStop();
  // The clock is read on one pump in 256: the pump runs at every search step.
  if (!show_ || (run.counters.pumps & 0xFF) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) return;
  next_ = now + kProgressEvery;
  shown_ = true;
  std::cerr << "\rYerleşen: " << run.figures.placed << "/" << run.figures.total
            << "  Arama Düzeyi: " << run.search_level << "   " << std::flush;
}

}  // namespace tabloria::cli
