// The look of every cell of the preparation screen's largest grid: 60 elective hours × 60 classes
// filled with 3600 one-hour groups of 72 lessons (50 each, the most a lesson has), 3000 students
// seated, a group and a student
// selected (so every colour rule runs). One repaint asks for all of them; the goal is under 10 ms.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "common/text.h"
#include "data/choices.h"
#include "data/group_ops.h"
#include "data/io_obj.h"
#include "data/quotas.h"
#include "data/record_defaults.h"
#include "data/store_ops.h"
#include "engine/placement_ops.h"
#include "engine/table_cell_look.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

constexpr int kLessons = 72;
constexpr int kGroupsEach = 50;

struct FullGrid {
  FullGrid() : io(Folders::Under("/nonexistent")), e(io) {
    InitTable(io.Table);
    ClssType c;
    NewRecord(io.Classes, c);
    c.Clss.set("9-A");
    c.clc = 60;
    AddRecord(io.Classes, c);
    for (int k = 1; k <= kLessons; ++k) {
      LessonType l;
      NewRecord(io.Lessons, l);
      l.Lesson.set("SEÇMELİ DERS " + PadZero(k, 2));
      l.Wl = 1;
      AddRecord(io.Lessons, l);
    }
    for (int s = 1; s <= 3000; ++s) {
      StudentType st;
      NewRecord(io.Students, st);
      st.Student.set("ÖĞRENCİ " + PadZero(s, 4));
      st.Clss = c.No;
      AddRecord(io.Students, io.Classes, st);
      AddChoiceAlways(io, st.No, io.Lessons.items[(s - 1) % kLessons].No);
    }
    std::map<int, std::vector<int>> groups_of;
    for (const LessonType& l : io.Lessons.items) {
      for (int k = 0; k < kGroupsEach; ++k) groups_of[l.No].push_back(AddGroup(io, l.No));
    }
    RecomputeAllQuotas(io);
    io.Table.HourCount = kMaxHours;
    io.Table.ClassCount = kMaxHours;
    ComputeBounds(e, true);
    // The groups fill the grid row by row in list order; each lesson's students share its groups.
    int cell = 0;
    for (const CommonType& g : io.Groups.items) {
      PlaceGroup(e, cell / kMaxHours + 1, cell % kMaxHours + 1, g.No);
      ++cell;
    }
    for (const LessonType& l : io.Lessons.items) {
      const std::vector<int>& groups = groups_of[l.No];
      for (int i = 1; i <= l.SX; ++i) {
        AddStudent(e, groups[(i - 1) % groups.size()], l.SN[i], SeatMode::List);
      }
    }
    sel.group = io.Table.Cell[1][1];
    sel.student = io.Students.items[1].No;
    sel.current_hour = 30;
  }
  TIOObj io;
  TEngine e;
  TableSelection sel;
};

void BM_WholeGridLook(benchmark::State& state) {
  FullGrid grid;
  const int rows = TableBodyRows(grid.e) + 1;
  for (auto _ : state) {
    size_t text = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kTableColumns; ++c) {
        text += TableGridLook(grid.e, grid.sel, r, c).look.text.size();
      }
    }
    benchmark::DoNotOptimize(text);
  }
  state.counters["cells"] = rows * kTableColumns;
  state.counters["groups"] = static_cast<double>(grid.io.Groups.items.size());
}
BENCHMARK(BM_WholeGridLook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabloria

BENCHMARK_MAIN();
