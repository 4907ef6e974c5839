// RunAll and the arrangement run on demo schools of 300, 1000 and 2000 students. Counters: the
// groups placed, the students left without a seat, the heap allocations made while the search
// ran (the search keeps its scratch lists, so after the first run only journal blocks allocate).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/demo_school.h"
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

BENCHMARK(BM_RunAll)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Arrange)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tabloria

BENCHMARK_MAIN();
