// The largest demo school (3599 students) with every group placed by Otomat's full run: the
// material of the benchmarks that work on a finished timetable.
#pragma once

#include "app/demo_school.h"
#include "engine/auto_placement.h"
#include "engine/engine.h"
#include "engine/search_state.h"
#include "engine/working_tables.h"

namespace tabloria {

inline constexpr int kLargestDemo = 3599;

struct LargestDemo {
  LargestDemo() : io(Folders::Under("/nonexistent")), e(io) {
    FillDemoSchool(io, {kLargestDemo, 1});
    PrepareWorkingTables(e);
    RunHooks hooks;
    TSearch search(e, hooks);
    RunAll(search);
  }
  TIOObj io;
  TEngine e;
};

}  // namespace tabloria
