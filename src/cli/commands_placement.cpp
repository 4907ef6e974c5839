// demo, otomat and arrange: the demo school, the automatic placement ("Otomat") and the
// arrangement run ("DÜZENLE") of the preparation screen, each followed by SaveAll.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/demo_school.h"
#include "app/sibling_exchange.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "data/queries.h"
#include "engine/arrangement_run.h"
#include "engine/auto_placement.h"
#include "engine/working_tables.h"

namespace tabloria::cli {
namespace {

struct PlacementArgs {
  int students = 300;
  uint64_t seed = 1;
  bool if_empty = false;
  bool clear = false;
  bool literal = false;
  int depth = 1;
};

// The students of the lessons who have no seat in a placed group of the lesson.
void PrintUnseated(const TIOObj& io) {
  int count = 0;
  for (const LessonType& l : io.Lessons.items) {
    for (int k = 1; k <= std::min<int>(l.SX, IntegerType::size()); ++k) {
      const int s = l.SN[k];
      if (s < 1 || s > kMaxStudents || l.PN[s] != 0) continue;
      const StudentType* st = io.Students.Find(s);
      if (st == nullptr) continue;
      std::cout << "  " << st->Id.get() << " " << st->Student.get() << " - " << l.Lesson.get()
                << "\n";
      ++count;
    }
  }
  std::cout << "Yerleşmeyen öğrenci: " << count << "\n";
}

void Demo(CliContext& ctx, const PlacementArgs& a) {
  if (a.students < 1 || a.students > kMaxStudents) {
    ctx.exit_code = kUsage;
    std::cerr << "--students must lie in 1.." << kMaxStudents << "\n";
    return;
  }
  TIOObj& io = ctx.Open();
  if (a.if_empty && !io.Lessons.items.empty()) return;
  FillDemoSchool(io, {a.students, a.seed});
  ctx.Save();
  std::cout << io.Students.Count() << " öğrenci, " << io.Lessons.Count() << " ders, "
            << io.Groups.Count() << " grup\n";
}

void Otomat(CliContext& ctx, const PlacementArgs& a) {
  TEngine e(ctx.Open());
  PrepareWorkingTables(e);
  RunHooks hooks;
  hooks.refill_availability = [&e] { LoadTeacherAvailability(e); };
  TSearch search(e, hooks);
  search.literal = a.literal;
  RunAll(search, {a.clear});
  ctx.Save();
  std::cout << "Toplam: " << e.counters.total << "\n"
            << "Yerleşen: " << e.counters.placed << "\n"
            << "Kalan: " << e.counters.unplaced << "\n";
  PrintUnseated(e.io);
}

void Arrange(CliContext& ctx, const PlacementArgs& a) {
  TEngine e(ctx.Open());
  PrepareWorkingTables(e);
  LoadTeacherAvailability(e);
  if (e.counters.unplaced > 0) {
    ctx.Fail("Yerleşmeyen grup var: önce bütün grupları yerleştirin.");
    return;
  }
  RunHooks hooks;
  TSearch search(e, hooks);
  {
    ArrangeRun run(search);
    std::cout << "Toplam Düzensizlik (önce): " << search.counters.irregularity << "\n";
    run.Start(a.depth);
  }
  ctx.Save();
  std::cout << "Toplam Düzensizlik: " << search.counters.irregularity << "\n"
            << "Taşıma Adedi: " << search.counters.move_count << "\n";
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static PlacementArgs a;
  auto* demo = app.add_subcommand("demo", "fill the current program with the demo school");
  demo->add_option("--students", a.students, "number of students (1..3599)");
  demo->add_option("--seed", a.seed, "seed of the generator");
  demo->add_flag("--if-empty", a.if_empty, "only when the program has no lessons");
  demo->callback([&ctx] { Demo(ctx, a); });

  auto* otomat = app.add_subcommand("otomat", "place every group automatically (Otomat)");
  otomat->add_flag("--clear", a.clear, "empty the timetable first (Temizle)");
  otomat->add_flag("--literal", a.literal, "run every search level, skipping none");
  otomat->callback([&ctx] { Otomat(ctx, a); });

  auto* arrange = app.add_subcommand("arrange", "even out group sizes (DÜZENLE)");
  arrange->add_option("--depth", a.depth, "search depth 1..5")->check(CLI::Range(1, 5));
  arrange->callback([&ctx] { Arrange(ctx, a); });
});

}  // namespace
}  // namespace tabloria::cli
