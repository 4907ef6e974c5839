// `tabloria-cli --version` against its floor, a bare C++ program printing one line: both started
// as whole processes in interleaved pairs, so that the machine's load falls on both alike. The
// counters are the medians of the pairs and their ratios.
#include <benchmark/benchmark.h>

#include "process_run.h"

namespace {

void BM_CliVersionAgainstBareProcess(benchmark::State& state) {
  bench::RunInTurns(state, {TABLORIA_CLI, "--version"}, {TABLORIA_BARE_PROCESS, "--version"})
      .Report(state, "cli", "bare");
}
BENCHMARK(BM_CliVersionAgainstBareProcess)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
