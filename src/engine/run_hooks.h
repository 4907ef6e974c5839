// What a long run (automatic placement, arrangement, fill) shares with its caller: a pump that lets
// the caller's message loop run, the stop flag the caller may set from it, and the counters it may
// show. The caller owns the hooks; a run only calls them.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <cstdint>
#include <functional>

#include "data/queries.h"

namespace tabloria {

// Search steps (TPlaceObj and TSeatObj run) one group's deepening may take before it gives up.
// Counting steps, not seconds, keeps a run's result the same on every machine. A deepening that
// fails leaves nothing behind, so a budget changes a result only where the unbounded search would
// have placed the group later; on the demo schools and their crowded variants whose unbounded
// search ends within about a second, no group needed more than about 520,000 steps to be placed
// (bench_search, BM_StepsToPlaceOnQuickPrograms), and the budget is about twice that.
inline constexpr int64_t kDefaultStepBudget = 1'000'000;

// The stop value of the "Durdur" button.
inline constexpr int kStopPressed = 27;

struct RunCounters {
  int64_t pumps = 0;          // calls of the pump
  int64_t place_objs = 0;     // TPlaceObj run
  int64_t seat_objs = 0;      // TSeatObj run
  int64_t levels_run = 0;     // top-level attempts (PlaceOne and the runs' own)
  int64_t levels_pruned = 0;  // levels skipped because they would repeat the last one
  int64_t groups_proven = 0;  // groups skipped because no level could place them
  // The most steps a deepening of RunAll or RunOne took until it placed its group: the step
  // budget must not be below it for the bounded search to place the same groups.
  int64_t most_steps_to_place = 0;
  // The arrangement and fill runs.
  int tolerance = 0;     // "Düzeltme Turu"
  int move_count = 0;    // "Taşıma Adedi"
  int irregularity = 0;  // "Toplam Düzensizlik"
  int target_tried = 0;  // the box beside "Bulunmaya çalışılıyor"
};

// What the pump sees of a running search: the group figures, the search level and the counters to
// show, and the stop flag it may set. A view into the run, valid during the call only.
struct RunProgress {
  const GroupCounts& figures;
  int search_level;
  const RunCounters& counters;
  int& stop_flag;

  void RequestStop() { stop_flag = kStopPressed; }
};

struct RunHooks {
  // Runs where the search lets the window's messages run. It may ask the run to stop and read
  // its progress; it must not change the program's data. A pump that does nothing on most calls
  // (rate-limited) changes no result.
  std::function<void(RunProgress&)> pump;
  // Refills the teacher availability before "Otomat" (the sibling exchange lives above the engine).
  std::function<void()> refill_availability;
  // A top-level placement found its group.
  std::function<void(int group)> placed;
};

}  // namespace tabloria
