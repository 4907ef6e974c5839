// Drawing one programme page of the preview on the largest demo school (3599 students, every group
// placed by RunAll), as moving from one person to the next in the preview does: the page's rows
// collected and the image drawn. Goal: well under 20 ms per page.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "data/list_view.h"
#include "largest_demo.h"
#include "output/print_jobs.h"
#include "output/print_page.h"
#include "output/print_session.h"

namespace tabloria {
namespace {

LargestDemo& TheSchool() {
  static LargestDemo s;
  return s;
}

void BM_PreviewPage(benchmark::State& state) {
  const auto kind = static_cast<PrintKind>(state.range(0));
  LargestDemo& s = TheSchool();
  TViewObj list;
  FillPrintList(s.io, kind, list);
  int row = 0, rows = 0;
  for (auto _ : state) {
    row = row % list.RowCount() + 1;
    const PageContent page = PrintPageOf(s.io, kind, list.RecordAt(row));
    rows += static_cast<int>(page.rows.size());
    benchmark::DoNotOptimize(
        RenderPreview(page, PrintOptionsOf(s.io, true), ProgrammeSheet(), QSize(96, 96)));
  }
  state.counters["people"] = list.RowCount();
  state.counters["rows_per_page"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreviewPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabloria

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
