/*
 * Shrinks a set of groups that cannot be placed together by leaving some out and asking the exact
 * solver again. Throughout, kept and open together form a set proven impossible, so the search may
 * stop at any step with a valid answer. Proof is needed to drop groups; a solver run without an
 * answer makes the result larger, never wrong.
 */
#include "engine/exact_conflict.h"

#include <algorithm>
#include <chrono>

#include "engine/exact_model.h"
#include "engine/exact_solver.h"

namespace tabloria {
namespace {

enum class Answer { Infeasible, Feasible, Unknown };

Answer Test(const TEngine& e, const std::vector<int>& groups, double seconds) {
  ExactScope scope;
  scope.feasibility = true;
  scope.must_place = groups;
  const ExactSolution s = SolveExact(BuildExactModel(e, scope), {seconds, {}});
  if (s.status == ExactStatus::Infeasible) return Answer::Infeasible;
  // Unknown stands for a run that ended with neither a proof nor a placement.
  return s.values.empty() ? Answer::Unknown : Answer::Feasible;
}

// Joined({7}, {3, 4, 9}, 0, 2) gives {7, 9}; a skip_count of 0 joins both lists whole.
std::vector<int> Joined(const std::vector<int>& a, const std::vector<int>& b, size_t skip_from,
                        size_t skip_count) {
  std::vector<int> out = a;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i < skip_from || i >= skip_from + skip_count) out.push_back(b[i]);
  }
  return out;
}

// The set in group list order, with the teachers of its groups.
ExactConflict Described(const TEngine& e, const std::vector<int>& set, bool irreducible) {
  ExactConflict out;
  for (const CommonType& g : e.io.Groups.items) {
    if (std::find(set.begin(), set.end(), g.No) == set.end()) continue;
    out.groups.push_back(g.No);
    if (g.Teacher > 0 && e.io.Teachers.Find(g.Teacher) != nullptr &&
        std::find(out.teachers.begin(), out.teachers.end(), g.Teacher) == out.teachers.end()) {
      out.teachers.push_back(g.Teacher);
    }
  }
  out.irreducible = irreducible;
  return out;
}

}  // namespace

ExactConflict FindExactConflict(const TEngine& e, const std::vector<int>& start, int keep,
                                std::chrono::steady_clock::time_point deadline,
                                const std::function<void(const ExactConflict&)>& progress) {
  using Clock = std::chrono::steady_clock;
  // keep is never offered for removal; the other groups are tested around it.
  std::vector<int> kept{keep};
  std::vector<int> open;
  for (int g : start) {
    if (g != keep) open.push_back(g);
  }
  // Blocks of candidates are dropped at once while the rest stays infeasible; a block that cannot
  // go is halved until single groups are kept, so few solves find a small set.
  size_t block = std::max<size_t>(1, open.size() / 2);
  bool complete = true;
  while (!open.empty()) {
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) {
      complete = false;
      break;
    }
    block = std::min(block, open.size());
    // At most 10 seconds go to one question, so a hard one cannot use up all the remaining time.
    const Answer a = Test(e, Joined(kept, open, 0, block), std::min(left, 10.0));
    if (a == Answer::Infeasible) {
      open.erase(open.begin(), open.begin() + static_cast<long>(block));
    } else if (block > 1) {
      // An Unknown block loses nothing yet, as its parts are asked about again. With 8 open groups
      // the block goes 4, 2, 1; after one group is kept, 7 remain and the next block is 3.
      block /= 2;
    } else {
      // A Feasible answer proves the group is needed, and it stays needed because the set only
      // shrinks later. Unknown keeps it without that proof.
      if (a == Answer::Unknown) complete = false;
      kept.push_back(open.front());
      open.erase(open.begin());
      block = std::max<size_t>(1, open.size() / 2);
    }
    if (progress) progress(Described(e, Joined(kept, open, 0, 0), false));
  }
  return Described(e, Joined(kept, open, 0, 0), complete);
}

}  // namespace tabloria
