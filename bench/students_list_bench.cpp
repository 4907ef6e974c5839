// The students screen on the largest program (3599 students, 3600 lessons): building the rows
// of its list with every cell's look (what the grid model hands the painter when all rows are
// seen once), and one search by name start and one by number, each a worst case (the last
// student).
#include <benchmark/benchmark.h>

#include "app/demo_school.h"
#include "data/io_obj.h"
#include "data/list_cell.h"
#include "data/list_view.h"
#include "data/queries.h"
#include "data/school_entry.h"

namespace tabloria {
namespace {

// The demo school at its largest, with lessons added up to the full 3600.
struct LargestProgram {
  LargestProgram() : io(Folders::Under("/nonexistent")) {
    FillDemoSchool(io, {3599, 1});
    for (int i = static_cast<int>(io.Lessons.items.size()); i < kMaxRecords; ++i) {
      SaveNewLesson(io, "BENCH DERS " + std::to_string(i), "B" + std::to_string(i), 2);
    }
  }
  TIOObj io;
};

LargestProgram& Program() {
  static LargestProgram p;
  return p;
}

void StudentView(TViewObj& view) {
  view.SetUp(
      {StudentColumn::Row, StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName});
}

void BM_BuildStudentRows(benchmark::State& state) {
  const TIOObj& io = Program().io;
  TViewObj view;
  StudentView(view);
  for (auto _ : state) {
    view.ClearRows();
    for (const StudentType& s : io.Students.items) view.AddRow(s.No);
    for (int r = 0; r <= view.RowCount(); ++r) {
      for (int c = 0; c < view.ColumnCount(); ++c) {
        benchmark::DoNotOptimize(ListCellLook(io, view, r, c));
      }
    }
  }
  state.counters["rows"] = view.RowCount();
}
BENCHMARK(BM_BuildStudentRows)->Unit(benchmark::kMillisecond);

void BM_SearchStudent(benchmark::State& state, bool by_number) {
  const TIOObj& io = Program().io;
  const StudentType& last = io.Students.items.back();
  const std::string key = by_number ? last.Id.get() : last.Student.get();
  for (auto _ : state) benchmark::DoNotOptimize(StudentByKey(io, key));
}
BENCHMARK_CAPTURE(BM_SearchStudent, by_name, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchStudent, by_number, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabloria

BENCHMARK_MAIN();
