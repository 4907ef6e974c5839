/*
 * Hands an ExactModel to CBC and turns its answer into an ExactSolution. SolveExact creates a CBC
 * model for each call, loads the matrix and the integer marks, sets the limits, offers the
 * optional start and then solves. Values, best objective and bound are copied out before the CBC
 * model is deleted on return. The one thing calls share is the table of library functions behind
 * Cbc().
 */
#include "engine/exact_solver.h"

#include <coin/Cbc_C_Interface.h>

#include <chrono>
#include <memory>
#include <string>

#include "common/platform_library.h"

namespace tabloria {
namespace {

// CBC and the numeric libraries under it are loaded on the first solve: a program that never
// solves exactly never pays for loading them.
// clang-format off
#define TABLORIA_CBC_FUNCTIONS(X) \
  X(Cbc_newModel) X(Cbc_deleteModel) X(Cbc_loadProblem) X(Cbc_setInteger) X(Cbc_setMIPStartI) \
  X(Cbc_setLogLevel) X(Cbc_setMaximumSeconds) X(Cbc_setParameter) X(Cbc_solve) \
  X(Cbc_bestSolution) X(Cbc_getObjValue) X(Cbc_getBestPossibleObjValue) \
  X(Cbc_isProvenInfeasible) X(Cbc_isProvenOptimal)
// clang-format on

TABLORIA_LIBRARY_API(CbcApi, "libCbcSolver.so.3", TABLORIA_CBC_FUNCTIONS);

const CbcApi& Cbc() {
  static const CbcApi api;
  return api;
}

struct CbcDeleter {
  void operator()(Cbc_Model* m) const { Cbc().Cbc_deleteModel(m); }
};
using CbcModel = std::unique_ptr<Cbc_Model, CbcDeleter>;

// The rows as a column-major matrix, the form Cbc_loadProblem takes.
void Load(Cbc_Model* cbc, const ExactModel& m) {
  const int n = static_cast<int>(m.variables.size());
  // Rows list their columns, but the loader wants columns listing their rows, so entries are
  // regrouped here. Visiting rows in order leaves each column's row numbers ascending.
  std::vector<std::vector<std::pair<int, double>>> by_col(n);
  std::vector<double> row_lower, row_upper;
  for (size_t r = 0; r < m.rows.size(); ++r) {
    const ExactRow& row = m.rows[r];
    for (size_t i = 0; i < row.cols.size(); ++i) {
      by_col[row.cols[i]].emplace_back(static_cast<int>(r), row.coefs[i]);
    }
    row_lower.push_back(row.lower);
    row_upper.push_back(row.upper);
  }
  // Holds n + 1 offsets: column c owns the entries from start[c] up to, not including, start[c +
  // 1]. Columns with 2, 0 and 3 entries give 0, 2, 2, 5.
  std::vector<CoinBigIndex> start{0};
  std::vector<int> index;
  std::vector<double> value, col_lower, col_upper, cost;
  for (int c = 0; c < n; ++c) {
    for (const auto& [r, v] : by_col[c]) {
      index.push_back(r);
      value.push_back(v);
    }
    start.push_back(static_cast<CoinBigIndex>(index.size()));
    col_lower.push_back(m.variables[c].lower);
    col_upper.push_back(m.variables[c].upper);
    cost.push_back(m.variables[c].cost);
  }
  Cbc().Cbc_loadProblem(cbc, n, static_cast<int>(m.rows.size()), start.data(), index.data(),
                        value.data(), col_lower.data(), col_upper.data(), cost.data(),
                        row_lower.data(), row_upper.data());
  // Marks refer to column numbers, so the columns must be loaded first.
  for (int c = 0; c < n; ++c) {
    if (m.variables[c].integer) Cbc().Cbc_setInteger(cbc, c);
  }
}

// Only the non-zero values of the start are handed over, as the interface expects.
void SetStart(Cbc_Model* cbc, const std::vector<double>& start) {
  std::vector<int> cols;
  std::vector<double> values;
  for (size_t c = 0; c < start.size(); ++c) {
    if (start[c] == 0) continue;
    cols.push_back(static_cast<int>(c));
    values.push_back(start[c]);
  }
  if (!cols.empty()) {
    Cbc().Cbc_setMIPStartI(cbc, static_cast<int>(cols.size()), cols.data(), values.data());
  }
}

}  // namespace

ExactSolution SolveExact(const ExactModel& model, const ExactSolveOptions& options) {
  const auto begin = std::chrono::steady_clock::now();
  ExactSolution out;
  CbcModel cbc(Cbc().Cbc_newModel());
  Load(cbc.get(), model);
  Cbc().Cbc_setLogLevel(cbc.get(), 0);
  // A zero or negative limit becomes one second, so a caller whose time has run out can still wait
  // that long.
  Cbc().Cbc_setMaximumSeconds(cbc.get(), options.seconds > 0 ? options.seconds : 1);
  // One thread: the desktop keeps the other core for the window.
  Cbc().Cbc_setParameter(cbc.get(), "threads", "1");
  // The limit is the user's wait, not processor time.
  Cbc().Cbc_setParameter(cbc.get(), "timeMode", "elapsed");
  // A start must give one value per variable; one of another length, such as an empty one, is
  // ignored and the solve begins without it.
  if (options.start.size() == model.variables.size()) SetStart(cbc.get(), options.start);
  // With nothing to decide the solver is not run, and values stay empty despite the Optimal
  // status.
  if (model.variables.empty()) {
    out.status = ExactStatus::Optimal;
  } else {
    Cbc().Cbc_solve(cbc.get());
    const double* best = Cbc().Cbc_bestSolution(cbc.get());
    if (best != nullptr) {
      out.values.assign(best, best + model.variables.size());
      // CBC minimises by default while the goal is a maximum, so signs flip: an objective of -42
      // is reported as 42.
      out.best = -Cbc().Cbc_getObjValue(cbc.get());
    }
    out.bound = -Cbc().Cbc_getBestPossibleObjValue(cbc.get());
    if (Cbc().Cbc_isProvenInfeasible(cbc.get())) {
      out.status = ExactStatus::Infeasible;
    } else if (Cbc().Cbc_isProvenOptimal(cbc.get()) && best != nullptr) {
      out.status = ExactStatus::Optimal;
      // Replaces the solver's own bound, so that the two figures agree exactly once optimality is
      // proven.
      out.bound = out.best;
    } else {
      // Stopped without a proof: Feasible still carries usable values, Unknown has none.
      out.status = best != nullptr ? ExactStatus::Feasible : ExactStatus::Unknown;
    }
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return out;
}

}  // namespace tabloria
