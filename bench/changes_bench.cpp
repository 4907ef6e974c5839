// Working out whose programme changed since it was handed out, on the largest demo school after
// Otomat, and what recording the handed-out programmes adds to a save.
#include <benchmark/benchmark.h>

#include "largest_demo.h"
#include "output/programme_changes.h"

namespace tabloria {
namespace {

// A tenth of the students were handed out something else: they are the changed ones.
struct Published : LargestDemo {
  Published() {
    PublishEveryone(io);
    int i = 0;
    for (const StudentType& s : io.Students.items) {
      if (i++ % 10 == 0) io.Published.Set(PersonKind::Students, s.No, {});
    }
  }
};

Published& TheSchool() {
  static Published s;
  return s;
}

void BM_ChangedProgrammes(benchmark::State& state) {
  Published& s = TheSchool();
  size_t changed = 0;
  for (auto _ : state) {
    changed = ChangedProgrammes(s.io, PersonKind::Students).size() +
              ChangedProgrammes(s.io, PersonKind::Teachers).size();
    benchmark::DoNotOptimize(changed);
  }
  state.counters["changed"] = static_cast<double>(changed);
}
BENCHMARK(BM_ChangedProgrammes)->Unit(benchmark::kMillisecond);

void BM_PublishedFileBytes(benchmark::State& state) {
  Published& s = TheSchool();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = s.io.Published.Bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PublishedFileBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabloria

BENCHMARK_MAIN();
