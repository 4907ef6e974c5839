// TSearch: the state one automatic placement or arrangement run shares between its search
// objects (level, depth limit, depths, stop flag, pass value, missing allowance), its hooks and
// the scratch lists the search objects reuse, so that the search loop allocates nothing once it
// has warmed up. The caller owns it and the engine it works on; it lives for one run or longer.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/run_hooks.h"

namespace tabloria {

// A search object does not start while the journal holds more entries than this.
inline constexpr size_t kJournalSearchLimit = 9'900'000;

struct DisplacedGroup {
  int group;
  int count;  // its StCount when it was taken out
};

class TSearch {
 public:
  TSearch(TEngine& engine, RunHooks& run_hooks);
  TSearch(const TSearch&) = delete;
  TSearch& operator=(const TSearch&) = delete;

  TEngine& e;
  RunHooks& hooks;

  int search_level = 0;  // "Arama Düzeyi"
  int depth_limit = 0;
  int place_depth = 0;
  int seat_depth = 0;
  int stop_flag = 0;
  int pass_value = 5;
  int missing_allowance = 0;

  // Literal mode: every level of the level loops runs, even one that must repeat the last.
  bool literal = false;
  // Steps each deepening may take; 0 or less = no limit (the literal search sets none).
  int64_t budget = kDefaultStepBudget;
  // Set when the running deepening has spent its budget; the search objects then end as on a
  // stop, and BeginBudget clears it.
  bool budget_spent = false;
  // Set by the search when a test's answer depended on the level, so a deeper level might differ.
  bool level_mattered = false;

  RunCounters counters;
  // The groups whose deepening the budget ended in the last automatic run, in run order.
  std::vector<int> out_of_budget;

  void Pump();
  // A new deepening (one group, one target) starts with a whole budget.
  void BeginBudget();
  // Counts one search step; false once the deepening's budget is spent.
  bool Step();
  // The search objects end at once: "Durdur" was pressed or the budget is spent.
  bool Halted() const { return stop_flag > 0 || budget_spent; }
  // Steps counted since the search was made, and since the running deepening began.
  int64_t steps() const { return steps_; }
  int64_t deepening_steps() const { return steps_ - deepening_start_; }

  // Scratch lists of the TPlaceObj at a place depth; they keep their capacity between steps.
  std::vector<int>& Waiting(int depth);
  std::vector<DisplacedGroup>& Displaced(int depth);
  // Students of a group in count mode, for the arrangement's moves.
  std::vector<int> members;

 private:
  int64_t steps_ = 0;
  int64_t deepening_start_ = 0;
  int64_t budget_end_ = 0;
  std::vector<std::vector<int>> waiting_;
  std::vector<std::vector<DisplacedGroup>> displaced_;
};

}  // namespace tabloria
