// `tabloria-cli --version` against its floor, a bare C++ program printing one line: both started
// as whole processes in interleaved pairs, so that the machine's load falls on both alike. The
// counters are the medians of the pairs and their ratios.
#include <benchmark/benchmark.h>

#include "process_run.h"

namespace {

void BM_CliVersionAgainstBareProcess(benchmark::State& state) {
  bench::Pairs pairs;
  for (auto _ : state) {
    const bench::ProcessTimes cli = bench::RunProcess({TABLORIA_CLI, "--version"});
    pairs.Add(cli, bench::RunProcess({TABLORIA_BARE_PROCESS, "--version"}));
  }
  state.counters["cli_ms"] = bench::Median(pairs.wall);
  state.counters["bare_ms"] = bench::Median(pairs.floor_wall);
  state.counters["ratio_wall"] = bench::Median(pairs.wall) / bench::Median(pairs.floor_wall);
  state.counters["ratio_cpu"] = bench::Median(pairs.cpu) / bench::Median(pairs.floor_cpu);
}
BENCHMARK(BM_CliVersionAgainstBareProcess)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
