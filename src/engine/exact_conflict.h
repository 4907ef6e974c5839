// The groups behind an exact run's bound: a set of groups that cannot all be placed together
// although every smaller part of it can, found by deletion filtering over the exact model, with
// the teachers of those groups. It names what the secretary must change to place one more group.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/engine.h"

namespace tabloria {

struct ExactConflict {
  std::vector<int> groups;    // group list order
  std::vector<int> teachers;  // the teachers of those groups, each once, in group order
  // Every group was shown to be needed; false when a time limit left some untested (the set
  // still cannot be placed together, it may only be larger than needed).
  bool irreducible = false;
};

// REQUIRES: the groups in `start` cannot all be placed together (proven), and `keep` is among
// them. Removes groups from `start` while the rest still cannot be placed, until `deadline`.
// `progress`, when given, is told the set after each step (not yet irreducible).
ExactConflict FindExactConflict(const TEngine& e, const std::vector<int>& start, int keep,
                                std::chrono::steady_clock::time_point deadline,
                                const std::function<void(const ExactConflict&)>& progress = {});

}  // namespace tabloria
