// "Kesin Çözüm" beside "Otomat" on the demo school at 300, 1000 and 2000 students and on demo
// schools with 1, 5 and 20 groups more than open cells. Each run builds the school, times Otomat
// from an empty timetable, then times the exact placement (from the empty timetable, or from
// Otomat's when range(2) is 1). Counters: the groups, those each placed, the proven bound,
// whether it equals the groups placed, and in seconds Otomat's time, the time to the bound and
// that of both solves. The solver's limit is $TABLORIA_EXACT_SECONDS (default 60). A second
// benchmark times whole runs against their limit, a third measures the memory a run leaves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/preparation_session.h"
#include "data/choices.h"
#include "data/program_checks.h"
#include "engine/exact_placement.h"
#include "engine/lesson_opening.h"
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

// The schools the seat stage is measured on: the demo school with one edit each. range(0):
// 0 = 1000 students with two more choices each (lessons split into groups of 28 again),
// 1 = 1000 students with a least group size of 20, 2 = 80 students one cell short,
// 3 = 300 students with a least group size of 20, 4 = 300 students in 7 elective classes,
// 5 = 300 students whose groups 7 teachers teach in turn.
void BuildSeatSchool(TIOObj& io, int kind) {
  const int students = kind <= 1 ? 1000 : kind == 2 ? 80 : 300;
  FillDemoSchool(io, {students, 1});
  if (kind == 0) {
    const int lessons = static_cast<int>(io.Lessons.items.size());
    for (const StudentType& st : std::vector(io.Students.items)) {
      int added = 0;
      for (int k = 0; k < lessons && added < 2; ++k) {
        const int lesson = io.Lessons.items[static_cast<size_t>((st.No + k) % lessons)].No;
        if (CanChoose(io, st.No, lesson) && AddChoiceAlways(io, st.No, lesson)) ++added;
      }
    }
    TEngine e(io);
    for (const LessonType& l : std::vector(io.Lessons.items)) {
      const auto first = std::find_if(io.Groups.items.begin(), io.Groups.items.end(),
                                      [&](const CommonType& g) { return g.Lesson == l.No; });
      if (first != io.Groups.items.end()) SplitGroup(e, first->No, (l.SX + 27) / 28);
    }
  } else if (kind == 1 || kind == 3) {
    io.Table.GroupMin = 20;
  } else if (kind == 2) {
    CloseCellsForOverflow(io, 1);
  } else if (kind == 4) {
    io.Table.ClassCount = 7;
    for (int h = 1; h <= kMaxHours; ++h) {
      for (int c = 8; c <= kMaxHours; ++c) io.Table.CellOpen[h][c] = 0;
    }
  } else {
    for (CommonType& g : io.Groups.items) {
      g.Teacher = io.Teachers.items[static_cast<size_t>(g.No) % 7].No;
    }
  }
}

// "Kesin Çözüm" from Otomat's timetable on the seat schools, within $TABLORIA_EXACT_SECONDS.
// Counters: the groups, those placed and the proven bound; the students left without a seat after
// Otomat and after the run, and the fewest any timetable with as many groups leaves (as far as
// proven); the seconds to the group bound and to the end of the seat stage, which is the time to
// the seat bound when both counts are proven best (best_proven); the problems `check` finds.
void BM_SeatStage(benchmark::State& state) {
  RunHooks hooks;
  for (auto _ : state) {
    TIOObj io(Folders::Under("/nonexistent"));
    BuildSeatSchool(io, static_cast<int>(state.range(0)));
    PreparationSession session(io, hooks);
    const ExactResult r = RunExactPlacement(session, {.seconds = ExactLimit()});
    state.counters["groups"] = r.total;
    state.counters["placed"] = r.placed;
    state.counters["bound"] = r.bound;
    state.counters["unseated"] = r.wanted - r.seated;
    state.counters["least_unseated"] = r.wanted - r.seat_bound;
    state.counters["otomat_unseated"] = r.wanted - r.seated_before;
    state.counters["bound_s"] = r.bound_seconds;
    state.counters["seat_bound_s"] = r.seconds;
    state.counters["best_proven"] = r.BestProven() ? 1 : 0;
    state.counters["problems"] = static_cast<double>(CheckProgram(io).size());
  }
}

BENCHMARK(BM_SeatStage)->DenseRange(0, 5)->Unit(benchmark::kSecond)->Iterations(1);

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
