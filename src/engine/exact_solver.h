// Solves an ExactModel with COIN-OR CBC within a time limit, from an optional starting solution,
// and reports the best solution found and the proven bound. The model's costs are minimised;
// `best` and `bound` are given as the value the model maximises (their negation).
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <vector>

#include "engine/exact_model.h"

namespace tabloria {

enum class ExactStatus {
  Optimal,     // the best solution is proven best
  Feasible,    // a solution was found; the limit ended the proof
  Infeasible,  // proven: no solution exists
  Unknown,     // the limit ended the run before any solution or proof
};

struct ExactSolveOptions {
  double seconds = 60;
  // Values of every variable (CurrentSolution) or empty; the solver ignores a start that breaks
  // a rule.
  std::vector<double> start;
};

struct ExactSolution {
  ExactStatus status = ExactStatus::Unknown;
  std::vector<double> values;  // empty unless a solution was found
  double best = 0;             // the maximised value of the solution
  double bound = 0;            // no solution is worth more than this
  double seconds = 0;          // wall time of the solve
};

ExactSolution SolveExact(const ExactModel& model, const ExactSolveOptions& options);

}  // namespace tabloria
