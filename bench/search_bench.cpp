// RunAll and the arrangement run on demo schools of 300, 1000 and 2000 students. Counters: the
// groups placed, the students left without a seat, the heap allocations made while the search
// ran (the search keeps its scratch lists, so after the first run only journal blocks allocate).
// Otomat through the preparation session on the demo school up to 3599 students and on demo
// schools with 1, 5 and 20 groups more than open cells: every run must end, on its step budget
// where nothing else stops it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/preparation_session.h"
#include "data/io_obj.h"
#include "engine/arrangement_run.h"
#include "engine/auto_placement.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace tabloria {
namespace {

struct Demo {
  explicit Demo(int students) : io(Folders::Under("/nonexistent")), e(io) {
    FillDemoSchool(io, {students, 1});
    PrepareWorkingTables(e);
  }
  TIOObj io;
  TEngine e;
};

int Unseated(const TIOObj& io) {
  int n = 0;
  for (const LessonType& l : io.Lessons.items) {
    for (int k = 1; k <= l.SX; ++k) n += l.PN[l.SN[k]] == 0;
  }
  return n;
}

void BM_RunAll(benchmark::State& state) {
  Demo d(static_cast<int>(state.range(0)));
  RunHooks hooks;
  TSearch search(d.e, hooks);
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearTimetable(d.e, false);
    state.ResumeTiming();
    const long long before = g_allocations.load();
    RunAll(search);
    allocations = g_allocations.load() - before;
  }
  state.counters["groups"] = d.e.counters.total;
  state.counters["placed"] = d.e.counters.placed;
  state.counters["unseated"] = Unseated(d.io);
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["place_objs"] = static_cast<double>(search.counters.place_objs);
}

void BM_Arrange(benchmark::State& state) {
  Demo d(static_cast<int>(state.range(0)));
  RunHooks hooks;
  TSearch search(d.e, hooks);
  int before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearTimetable(d.e, false);
    RunAll(search);
    ArrangeRun run(search);
    before = search.counters.irregularity;
    state.ResumeTiming();
    run.Start(1);
  }
  state.counters["irregularity_before"] = before;
  state.counters["irregularity"] = search.counters.irregularity;
  state.counters["moves"] = search.counters.move_count;
  state.counters["unseated"] = Unseated(d.io);
}

// Hour restrictions on a demo school: kind 1: every seventh group may not stand in hours 1-2, so
// cells stay empty that only some groups could take; kind 2: only every third group may stand in
// hours 9-10, so the cells left empty there defeat the cell count and the budget, not a proof,
// ends the hopeless groups; kind 3: seven teachers teach every group, so a teacher's groups
// outnumber the double hours.
void Restrict(TIOObj& io, int kind) {
  for (CommonType& g : io.Groups.items) {
    if (kind == 1 && g.No % 7 == 0) g.HourOpen[1] = g.HourOpen[2] = 0;
    if (kind == 2 && g.No % 3 != 0) g.HourOpen[9] = g.HourOpen[10] = 0;
    if (kind == 3) g.Teacher = io.Teachers.items[static_cast<size_t>(g.No) % 7].No;
  }
}

// Otomat from an empty timetable; range(1) < 0: the demo school as it is, else that many groups
// more than open cells; range(2): the restriction of Restrict (0: none). Counters: the groups left
// unplaced, those the budget ended, the steps, and of them the place objects (a group tried in the
// grid, with its displacements) and the seat objects (a student seated, with the evictions behind
// him).
void BM_Otomat(benchmark::State& state) {
  TIOObj io(Folders::Under("/nonexistent"));
  FillDemoSchool(io, {static_cast<int>(state.range(0)), 1});
  if (state.range(1) >= 0) CloseCellsForOverflow(io, static_cast<int>(state.range(1)));
  Restrict(io, static_cast<int>(state.range(2)));
  RunHooks hooks;
  OtomatResult r;
  int64_t steps = 0, place_objs = 0, seat_objs = 0;
  int budget_cut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TEngine tables(io);
    ClearTimetable(tables, false);
    PreparationSession session(io, hooks);
    state.ResumeTiming();
    r = session.Otomat({});
    steps = session.Progress().steps;
    place_objs = session.Progress().counters.place_objs;
    seat_objs = session.Progress().counters.seat_objs;
    budget_cut = static_cast<int>(std::count_if(r.reasons.begin(), r.reasons.end(), [](auto& u) {
      return u.cause == UnplacedCause::BudgetSpent;
    }));
  }
  state.counters["groups"] = r.figures.total;
  state.counters["unplaced"] = r.figures.unplaced;
  state.counters["budget_cut"] = budget_cut;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["place_objs"] = static_cast<double>(place_objs);
  state.counters["seat_objs"] = static_cast<double>(seat_objs);
}

// A literal run on a quick program ends within this (wall time, generous on a shared machine).
constexpr auto kQuick = std::chrono::milliseconds(1500);

// Hooks that stop a run once kQuick has passed since they were made.
RunHooks StopAfterQuick() {
  RunHooks hooks;
  const auto end = std::chrono::steady_clock::now() + kQuick;
  hooks.pump = [end](RunProgress& run) {
    if ((run.counters.pumps & 0xFF) == 0 && std::chrono::steady_clock::now() > end) {
      run.RequestStop();
    }
  };
  return hooks;
}

// The literal search on small programs, stopped after kQuick (wall time, generous on a shared
// machine): for those that ended, the most steps a deepening took to place its group. The
// default step budget must lie above it.
void BM_StepsToPlaceOnQuickPrograms(benchmark::State& state) {
  int64_t most = 0;
  int ended = 0, cut = 0;
  for (auto _ : state) {
    for (const int students : {40, 60, 80, 120, 200, 300, 600, 1000}) {
      for (const int extra : {-1, 0, 1, 2, 5}) {
        for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
          TIOObj io(Folders::Under("/nonexistent"));
          FillDemoSchool(io, {students, seed});
          if (extra >= 0) CloseCellsForOverflow(io, extra);
          RunHooks hooks = StopAfterQuick();
          PreparationSession session(io, hooks);
          OtomatOptions literal;
          literal.literal = true;
          if (session.Otomat(literal).stopped) {
            ++cut;
            continue;
          }
          ++ended;
          most = std::max(most, session.Progress().counters.most_steps_to_place);
        }
      }
    }
  }
  state.counters["ended"] = ended;
  state.counters["stopped"] = cut;
  state.counters["most_steps_to_place"] = static_cast<double>(most);
}
BENCHMARK(BM_StepsToPlaceOnQuickPrograms)->Unit(benchmark::kMillisecond)->Iterations(1);

// Programs whose hours are open to some groups only (Restrict kinds 1 and 2) on which the literal
// search ends within kQuick: the most steps and the most seconds the bounded run takes on them. A
// search that leaves the natural walk after fewer steps than this (to try another order, say) may
// write other files than the literal search on a program where the literal search ends quickly.
void BM_RunStepsOnQuickUnevenPrograms(benchmark::State& state) {
  int64_t most = 0;
  double slowest = 0;
  int ended = 0, cut = 0;
  for (auto _ : state) {
    for (const int students : {40, 80, 120, 200, 300, 600, 1000}) {
      for (const int extra : {-1, 0, 1}) {
        for (const int kind : {1, 2}) {
          for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
            TIOObj io(Folders::Under("/nonexistent"));
            FillDemoSchool(io, {students, seed});
            if (extra >= 0) CloseCellsForOverflow(io, extra);
            Restrict(io, kind);
            RunHooks hooks = StopAfterQuick();
            TEngine literal_tables(io);
            PrepareWorkingTables(literal_tables);
            TSearch literal(literal_tables, hooks);
            literal.literal = true;
            literal.budget = 0;
            RunAll(literal);
            if (literal.stop_flag == kStopPressed) {
              ++cut;
              continue;
            }
            ++ended;
            ClearTimetable(literal_tables, false);
            RunHooks quiet;
            TSearch bounded(literal_tables, quiet);
            const auto began = std::chrono::steady_clock::now();
            RunAll(bounded);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
            most = std::max(most, bounded.steps());
            slowest = std::max(slowest, took.count());
          }
        }
      }
    }
  }
  state.counters["ended"] = ended;
  state.counters["stopped"] = cut;
  state.counters["most_run_steps"] = static_cast<double>(most);
  state.counters["slowest_run_s"] = slowest;
}
BENCHMARK(BM_RunStepsOnQuickUnevenPrograms)->Unit(benchmark::kMillisecond)->Iterations(1);

void OtomatArgs(benchmark::internal::Benchmark* b) {
  for (const int students : {2000, 2500, 3000, 3599}) b->Args({students, -1, 0});
  for (const int extra : {1, 5, 20}) {
    for (const int students : {40, 80, 300, 1000, 2500, 3599}) b->Args({students, extra, 0});
  }
  for (const int extra : {1, 5, 20}) {
    for (const int students : {300, 1000}) b->Args({students, extra, 1});
  }
  for (const int extra : {1, 5, 20}) {
    for (const int students : {300, 1000, 2500}) b->Args({students, extra, 2});
  }
  for (const int students : {300, 1000}) b->Args({students, -1, 3});
}

BENCHMARK(BM_Otomat)->Apply(OtomatArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunAll)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Arrange)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tabloria

BENCHMARK_MAIN();
