// Opening and saving the largest demo program (`tabloria-cli init`) against copying its files
// and syncing them (`cp -r` + `sync`), and opening it alone (`tabloria-cli check`) against
// reading its files (`cat`). Whole processes in interleaved pairs; the counters are the medians
// and their ratios.
#include <benchmark/benchmark.h>

#include <string>

#include "demo_home.h"

namespace {

void BM_InitAgainstCopyAndSync(benchmark::State& state) {
  bench::DemoHome& d = bench::DemoHome::Get();
  const std::string copy = d.File("copy");
  const std::string floor =
      "rm -rf '" + copy + "' && cp -r '" + d.ProgramFolder() + "' '" + copy + "' && sync";
  bench::RunInTurns(state, {TABLORIA_CLI, "--home", d.Home(), "init"}, {"/bin/sh", "-c", floor})
      .Report(state, "cli", "cp_sync");
}
BENCHMARK(BM_InitAgainstCopyAndSync)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_CheckAgainstCat(benchmark::State& state) {
  bench::DemoHome& d = bench::DemoHome::Get();
  const std::string floor = "cat '" + d.ProgramFolder() + "'/*.tbr > /dev/null";
  bench::RunInTurns(state, {TABLORIA_CLI, "--home", d.Home(), "check"}, {"/bin/sh", "-c", floor})
      .Report(state, "cli", "cat");
}
BENCHMARK(BM_CheckAgainstCat)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
