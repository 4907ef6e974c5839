// demo, otomat and arrange: the demo school, the automatic placement ("Otomat") and the
// arrangement run ("DÜZENLE") of the preparation screen, each followed by SaveAll. The runs go
// through the preparation session; this file only reads the arguments and prints.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/main_commands.h"
#include "app/placement_report.h"
#include "app/preparation_session.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/number_options.h"
#include "cli/terminal_run.h"

namespace tabloria::cli {
namespace {

struct PlacementArgs {
  int students = 300;
  uint64_t seed = 1;
  bool if_empty = false;
  bool clear = false;
  bool literal = false;
  int64_t budget = kDefaultStepBudget;
  int depth = 1;
  bool exact = false;
  double time_limit = 60;
};

void PrintUnseated(const TIOObj& io, const std::vector<UnseatedStudent>& unseated) {
  for (const UnseatedStudent& u : unseated) {
    const StudentType* st = io.Students.Find(u.student);
    std::cout << "  " << st->Id.get() << " " << st->Student.get() << " - "
              << io.Lessons.Find(u.lesson)->Lesson.get() << "\n";
  }
  std::cout << "Yerleşmeyen öğrenci: " << unseated.size() << "\n";
}

void Demo(CliContext& ctx, const PlacementArgs& a) {
  if (a.students < 1 || a.students > kMaxStudents) {
    ctx.exit_code = kUsage;
    std::cerr << "--students 1 ile " << kMaxStudents << " arasında olmalı.\n";
    return;
  }
  TIOObj& io = ctx.Open();
  if (a.if_empty && !IsSchoolEmpty(io)) return;
  FillDemoSchool(io, {a.students, a.seed});
  ctx.Save();
  std::cout << io.Students.Count() << " öğrenci, " << io.Lessons.Count() << " ders, "
            << io.Groups.Count() << " grup\n";
}

// "Kesin Çözüm": the exact placement within the time limit of the whole run. Ctrl-C ends it with
// the best timetable found so far, which is saved as any other.
void ExactOtomat(CliContext& ctx, const PlacementArgs& a) {
  TIOObj& io = ctx.Open();
  RunHooks hooks;
  TerminalRun terminal(hooks);
  PreparationSession session(io, hooks);
  const ExactResult r = RunExactPlacement(session, {.seconds = a.time_limit});
  if (r.written || r.placed_before > 0) ctx.Save();
  for (const std::string& line : ExactReportLines(io, r, session.UnplacedReasons())) {
    std::cout << line << "\n";
  }
  if (r.stopped) ctx.Fail("Kesin Çözüm durduruldu; o ana kadar bulunan en iyi çizelge kaydedildi.");
}

void Otomat(CliContext& ctx, const PlacementArgs& a) {
  if (a.exact) {
    ExactOtomat(ctx, a);
    return;
  }
  TIOObj& io = ctx.Open();
  RunHooks hooks;
  TerminalRun terminal(hooks);
  PreparationSession session(io, hooks);
  const OtomatResult r = session.Otomat({a.clear, a.budget, a.literal});
  // Every placement is whole at this point: a stopped search has rolled back its attempt.
  ctx.Save();
  std::cout << "Toplam: " << r.figures.total << "\n"
            << "Yerleşen: " << r.figures.placed << "\n"
            << "Kalan: " << r.figures.unplaced << "\n";
  for (const UnplacedReason& reason : r.reasons) {
    std::cout << "  " << ReasonLine(io, reason) << "\n";
  }
  PrintUnseated(io, session.Unseated());
  if (r.stopped) ctx.Fail("Otomat durduruldu; o ana kadar yerleşen gruplar kaydedildi.");
}

void Arrange(CliContext& ctx, const PlacementArgs& a) {
  RunHooks hooks;
  TerminalRun terminal(hooks);
  PreparationSession session(ctx.Open(), hooks);
  const ArrangeResult r = session.Arrange(a.depth);
  session.EndArrangement();  // every lesson gets its own size limits back before the save
  if (r.refused) {
    ctx.Fail(kArrangeRefusal);
    return;
  }
  ctx.Save();
  std::cout << "Toplam Düzensizlik (önce): " << r.irregularity_before << "\n"
            << "Toplam Düzensizlik: " << r.irregularity << "\n"
            << "Taşıma Adedi: " << r.moves << "\n";
  if (r.stopped) ctx.Fail("Düzenleme durduruldu; o ana kadarki taşımalar kaydedildi.");
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static PlacementArgs a;
  auto* demo = app.add_subcommand("demo", "geçerli programı örnek bir okulla doldurur");
  demo->add_option("--students", a.students, "öğrenci sayısı (1..3599)")
      ->check(DecimalRange(1, 3599));
  demo->add_option("--seed", a.seed, "rastgele sayı üretecinin başlangıç değeri")
      ->check(DecimalRange(uint64_t{0}, UINT64_MAX));
  demo->add_flag("--if-empty", a.if_empty, "yalnızca programda ders, sınıf ve öğrenci yoksa");
  demo->callback([&ctx] { Demo(ctx, a); });

  auto* otomat = app.add_subcommand("otomat", "bütün grupları otomatik yerleştirir (Otomat)");
  auto* clear = otomat->add_flag("--clear", a.clear, "önce çizelgeyi boşaltır (Temizle)");
  auto* literal = otomat->add_flag("--literal", a.literal,
                                   "arama düzeylerinin hiçbirini atlamaz, adım sınırı koymaz");
  auto* budget = otomat
                     ->add_option("--budget", a.budget,
                                  "grup başına arama adımı (varsayılan " +
                                      std::to_string(kDefaultStepBudget) + ")")
                     ->check(DecimalRange(int64_t{1}, int64_t{1} << 40));
  // The exact mode starts from the current timetable and has no search levels or steps.
  auto* exact = otomat->add_flag("--exact", a.exact,
                                 "kesin modeli CBC ile çözer: olabildiğince çok grup yerleştirir,\n"
                                 "en fazla kaç grubun yerleşebileceğini kanıtlar (Kesin Çözüm)");
  exact->excludes(clear)->excludes(literal)->excludes(budget);
  otomat
      ->add_option("--time-limit", a.time_limit,
                   "--exact çalışmasının tamamı için saniye: hiçbir grup yerleşmemişse\n"
                   "Otomat, çözümler ve çakışma araması (varsayılan 60)")
      ->check(DecimalRange(0.1, 86400.0))
      ->needs(exact);
  otomat->callback([&ctx] { Otomat(ctx, a); });

  auto* arrange = app.add_subcommand("arrange", "grupların öğrenci sayılarını dengeler (DÜZENLE)");
  arrange->add_option("--depth", a.depth, "arama derinliği (1..5)")->check(DecimalRange(1, 5));
  arrange->callback([&ctx] { Arrange(ctx, a); });
});

}  // namespace
}  // namespace tabloria::cli
