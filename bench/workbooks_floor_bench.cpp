// The attendance and choice sheets of the demo school at its largest (3599 students, placed by
// Otomat), written by `tabloria-cli` against their floor: openpyxl writing the same values into
// the same cells (workbook_floor.py). Whole processes in interleaved pairs; the counters are the
// medians and their ratios, for time and for peak memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "process_run.h"

namespace fs = std::filesystem;

namespace {

struct DemoHome {
  fs::path dir = fs::temp_directory_path() / ("tabloria-wb-floor-" + std::to_string(::getpid()));

  DemoHome() {
    fs::create_directories(dir);
    bench::RunProcess({TABLORIA_CLI, "--home", Home(), "demo", "--students", "3599"});
    bench::RunProcess({TABLORIA_CLI, "--home", Home(), "otomat"});
  }
  ~DemoHome() { fs::remove_all(dir); }
  std::string Home() const { return (dir / "home").string(); }
  std::string File(const std::string& name) const { return (dir / name).string(); }
};

DemoHome& Demo() {
  static DemoHome demo;
  return demo;
}

void WorkbookAgainstOpenpyxl(benchmark::State& state, const char* command) {
  DemoHome& d = Demo();
  const std::string ours = d.File(std::string(command) + ".xlsx");
  const std::string values = d.File(std::string(command) + ".json");
  const std::string floor = d.File(std::string(command) + "-floor.xlsx");
  bench::RunProcess({TABLORIA_CLI, "--home", d.Home(), command, ours});
  bench::RunProcess({"/usr/bin/python3", TABLORIA_FLOOR_SCRIPT, "dump", ours, values});
  bench::Pairs pairs;
  for (auto _ : state) {
    const bench::ProcessTimes cli =
        bench::RunProcess({TABLORIA_CLI, "--home", d.Home(), command, ours});
    pairs.Add(cli, bench::RunProcess(
                       {"/usr/bin/python3", TABLORIA_FLOOR_SCRIPT, "write", values, floor}));
  }
  state.counters["cli_ms"] = bench::Median(pairs.wall);
  state.counters["openpyxl_ms"] = bench::Median(pairs.floor_wall);
  state.counters["ratio_wall"] = bench::Median(pairs.wall) / bench::Median(pairs.floor_wall);
  state.counters["cli_MiB"] = bench::Median(pairs.peak);
  state.counters["openpyxl_MiB"] = bench::Median(pairs.floor_peak);
  state.counters["ratio_memory"] = bench::Median(pairs.peak) / bench::Median(pairs.floor_peak);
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
