// "Kesin Çözüm" beside "Otomat" on the demo school at 300, 1000 and 2000 students and on demo
// schools with 1, 5 and 20 groups more than open cells. Each run builds the school, times Otomat
// from an empty timetable, then times the exact placement (from the empty timetable, or from
// Otomat's when range(2) is 1). Counters: the groups, those each placed, the proven bound,
// whether it equals the groups placed, and in seconds Otomat's time, the time to the bound and
// that of both solves. The solver's limit is $TABLORIA_EXACT_SECONDS (default 60). A second
// benchmark times whole runs against their limit, a third measures the memory a run leaves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/preparation_session.h"
#include "engine/exact_placement.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double ExactLimit() {
  const char* text = std::getenv("TABLORIA_EXACT_SECONDS");
  const double value = text != nullptr ? std::atof(text) : 0;
  return value > 0 ? value : 60;
}

void BM_OtomatAndExact(benchmark::State& state) {
  RunHooks hooks;
  for (auto _ : state) {
    TIOObj io(Folders::Under("/nonexistent"));
    FillDemoSchool(io, {static_cast<int>(state.range(0)), 1});
    if (state.range(1) >= 0) CloseCellsForOverflow(io, static_cast<int>(state.range(1)));
    {
      TEngine tables(io);
      ClearTimetable(tables, false);
    }
    PreparationSession session(io, hooks);
    auto begin = std::chrono::steady_clock::now();
    const OtomatResult otomat = session.Otomat({});
    state.counters["otomat_s"] = Seconds(begin);
    state.counters["otomat_placed"] = otomat.figures.placed;
    ExactResult exact;
    if (state.range(2) == 0) {
      // The solve alone, from an empty timetable, on working tables of its own.
      TEngine tables(io);
      ClearTimetable(tables, false);
      PrepareWorkingTables(tables);
      exact = RunExact(tables, {.seconds = ExactLimit(), .find_conflict = false});
    } else {
      exact = RunExactPlacement(session, {.seconds = ExactLimit(), .find_conflict = false});
    }
    state.counters["groups"] = exact.total;
    state.counters["bound_s"] = exact.bound_seconds;
    state.counters["exact_s"] = exact.seconds;
    state.counters["exact_placed"] = exact.placed;
    state.counters["bound"] = exact.bound;
    state.counters["proven"] = exact.bound == exact.placed ? 1 : 0;
  }
}

void Args(benchmark::internal::Benchmark* b) {
  for (const int start : {0, 1}) {
    for (const int students : {300, 1000, 2000}) b->Args({students, -1, start});
    for (const int extra : {1, 5, 20}) {
      for (const int students : {300, 1000}) b->Args({students, extra, start});
    }
  }
}

BENCHMARK(BM_OtomatAndExact)->Apply(Args)->Unit(benchmark::kSecond)->Iterations(1);

// The limit holds for the whole run, as `tabloria-cli otomat --exact --time-limit S` runs it on a
// fresh demo school of range(0) students: Otomat first, then the solves and the conflict search.
// wall_s should stay within about a second of limit_s.
void BM_ExactWholeRunLimit(benchmark::State& state) {
  const double limit = static_cast<double>(state.range(1));
  RunHooks hooks;
  for (auto _ : state) {
    TIOObj io(Folders::Under("/nonexistent"));
    FillDemoSchool(io, {static_cast<int>(state.range(0)), 1});
    PreparationSession session(io, hooks);
    const auto begin = std::chrono::steady_clock::now();
    const ExactResult exact = RunExactPlacement(session, {.seconds = limit});
    state.counters["wall_s"] = Seconds(begin);
    state.counters["limit_s"] = limit;
    state.counters["placed"] = exact.placed;
    state.counters["bound_known"] = exact.bound_known ? 1 : 0;
  }
}

BENCHMARK(BM_ExactWholeRunLimit)
    ->Args({3599, 10})
    ->Args({1000, 5})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Resident memory of this process in MiB.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The desktop's memory around "Kesin Çözüm" on the 3599-student demo, as the preparation screen
// runs it: resident memory with the program open, right after the run and once the screen's
// session is gone. closed_vs_open should stay within 1.2.
void BM_MemoryAroundExact(benchmark::State& state) {
  RunHooks hooks;
  for (auto _ : state) {
    TIOObj io(Folders::Under("/nonexistent"));
    FillDemoSchool(io, {3599, 1});
    const double open = ResidentMiB();
    double after_run = 0;
    {
      PreparationSession session(io, hooks);
      RunExactPlacement(session, {.seconds = static_cast<double>(state.range(0))});
      after_run = ResidentMiB();
    }
    const double closed = ResidentMiB();
    state.counters["open_mib"] = open;
    state.counters["after_run_mib"] = after_run;
    state.counters["closed_mib"] = closed;
    state.counters["closed_vs_open"] = closed / open;
  }
}

BENCHMARK(BM_MemoryAroundExact)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tabloria

BENCHMARK_MAIN();
