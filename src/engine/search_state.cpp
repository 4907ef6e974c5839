/*
 * Keeps a run's step budget, its calls to the caller's pump and the scratch lists per depth.
 * BeginBudget fixes the step at which a deepening ends; Step counts towards it and sets
 * budget_spent, which stays set until the next BeginBudget.
 */
#include "engine/search_state.h"

#include <algorithm>

namespace tabloria {
namespace {

// Depths a run usually reaches; deeper ones grow the lists on demand.
constexpr size_t kWarmDepths = 64;

}  // namespace

TSearch::TSearch(TEngine& engine, RunHooks& run_hooks)
    : e(engine), hooks(run_hooks), waiting_(kWarmDepths), displaced_(kWarmDepths) {
  for (auto& w : waiting_) w.reserve(256);
  for (auto& d : displaced_) d.reserve(128);
  members.reserve(kMaxGroupStudents + 1);
  BeginBudget();
}

void TSearch::Pump() {
  ++counters.pumps;
  if (!hooks.pump) return;
  RunProgress progress{e.counters, search_level, counters, stop_flag};
  hooks.pump(progress);
}

// budget_end_ does not follow later changes of budget, so call this after setting a new one.
void TSearch::BeginBudget() {
  budget_spent = false;
  deepening_start_ = steps_;
  budget_end_ = steps_ + budget;
}

bool TSearch::Step() {
  ++steps_;
  // With a budget of 1,000 begun at step 5,000, step 6,000 still passes and step 6,001 is the
  // first to return false.
  if (budget > 0 && steps_ > budget_end_) budget_spent = true;
  return !budget_spent;
}

std::vector<int>& TSearch::Waiting(int depth) {
  const size_t d = static_cast<size_t>(std::max(depth, 0));
  // Growing may move the lists, so a reference obtained before it is no longer valid; depths 0 to
  // 63 exist from the start.
  if (d >= waiting_.size()) waiting_.resize(d + 1);
  return waiting_[d];
}

std::vector<DisplacedGroup>& TSearch::Displaced(int depth) {
  const size_t d = static_cast<size_t>(std::max(depth, 0));
  if (d >= displaced_.size()) displaced_.resize(d + 1);
  return displaced_[d];
}

}  // namespace tabloria
