// The attendance and choice sheets of the demo school at its largest (3599 students, placed by
// Otomat), written by `tabloria-cli` against their floor: openpyxl writing the same values into
// the same cells (workbook_floor.py). Whole processes in interleaved pairs; the counters are the
// medians and their ratios, for time and for peak memory.
#include <benchmark/benchmark.h>
#include <string>

#include "demo_home.h"

namespace {

void WorkbookAgainstOpenpyxl(benchmark::State& state, const char* command) {
  bench::DemoHome& d = bench::DemoHome::Get();
  const std::string ours = d.File(std::string(command) + ".xlsx");
  const std::string values = d.File(std::string(command) + ".json");
  const std::string floor = d.File(std::string(command) + "-floor.xlsx");
  bench::RunProcess({TABLORIA_CLI, "--home", d.Home(), command, ours});
  bench::RunProcess({"/usr/bin/python3", TABLORIA_FLOOR_SCRIPT, "dump", ours, values});
  bench::RunInTurns(state, {TABLORIA_CLI, "--home", d.Home(), command, ours},
                    {"/usr/bin/python3", TABLORIA_FLOOR_SCRIPT, "write", values, floor})
      .Report(state, "cli", "openpyxl");
}

void BM_AttendanceAgainstOpenpyxl(benchmark::State& state) {
  WorkbookAgainstOpenpyxl(state, "attendance");
}
void BM_ChoiceSheetAgainstOpenpyxl(benchmark::State& state) {
  WorkbookAgainstOpenpyxl(state, "choice-sheet");
}
BENCHMARK(BM_AttendanceAgainstOpenpyxl)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChoiceSheetAgainstOpenpyxl)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
