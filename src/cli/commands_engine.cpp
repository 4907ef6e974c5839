// choose, unchoose, open, split and delete: the choice, opening, splitting and deletion commands
// of the school data screens, each followed by SaveAll.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/number_options.h"
#include "cli/record_names.h"
#include "data/choices.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "engine/choice_commands.h"
#include "engine/deletions.h"
#include "engine/lesson_opening.h"

namespace tabloria::cli {
namespace {

// Changes choices, groups and records named on the command line. Each handler turns the typed
// names into record numbers, where 0 means not found, runs the operation and calls Save last, so
// an early return leaves the change unsaved. Handlers call ctx.Open() repeatedly and carry numbers
// from one call to the next, so it has to keep returning the same program.
struct EngineArgs {
  std::string student, lesson, kind, name;
  bool all = false;
  int count = 0;
};

// Maps the typed student number to the record's No by exact text: "0101" does not find "101". The
// first match wins.
int StudentNo(const TIOObj& io, const std::string& number) {
  for (const StudentType& s : io.Students.items) {
    if (s.Id.get() == number) return s.No;
  }
  return 0;
}

// The lesson named exactly; prints the failure and returns 0 when there is none.
int LessonOrFail(CliContext& ctx, const std::string& name) {
  const int no = LessonNoByName(ctx.Open(), name);
  if (no == 0) ctx.Fail(name + " adında ders yok.");
  return no;
}

int StudentOrFail(CliContext& ctx, const std::string& number) {
  const int no = StudentNo(ctx.Open(), number);
  if (no == 0) ctx.Fail(number + " numaralı öğrenci yok.");
  return no;
}

void Choose(CliContext& ctx, const EngineArgs& a) {
  const int s = StudentOrFail(ctx, a.student);
  // An unknown student skips the lesson lookup, so only one failure is printed. l is 0 in either
  // case, which lets one test cover both.
  const int l = s != 0 ? LessonOrFail(ctx, a.lesson) : 0;
  if (l == 0) return;
  TIOObj& io = ctx.Open();
  // An empty string means the choice was accepted; any other text is the reason, and nothing is
  // saved.
  if (const std::string refusal = ChooseLesson(io, s, l); !refusal.empty()) {
    return ctx.Fail(refusal);
  }
  ctx.Save();
}

void Unchoose(CliContext& ctx, const EngineArgs& a) {
  const int s = StudentOrFail(ctx, a.student);
  const int l = s != 0 ? LessonOrFail(ctx, a.lesson) : 0;
  if (l == 0) return;
  TEngine e(ctx.Open());
  // No result is checked here, so the save follows whenever the student and the lesson both exist.
  RemoveChoice(e, s, l);
  ctx.Save();
}

void Open(CliContext& ctx, const EngineArgs& a) {
  // True when both or neither were given: "open X --all" compares true with true, plain "open"
  // false with false, while "open X" compares false with true and passes.
  if (a.all == !a.lesson.empty()) {
    ctx.exit_code = kUsage;
    std::cerr << "Ya bir DERS adı ya da --all verin (ikisi birden değil).\n";
    return;
  }
  TEngine e(ctx.Open());
  if (a.all) {
    // Opening 0 lessons is not a failure here: the count is printed and the save still runs.
    std::cout << OpenAllLessons(e) << " lesson(s) opened\n";
  } else {
    const int l = LessonOrFail(ctx, a.lesson);
    if (l == 0) return;
    if (!OpenLesson(e, l)) return ctx.Fail("Dersin zaten grubu var ya da dersi seçen öğrenci yok.");
  }
  ctx.Save();
}

void Split(CliContext& ctx, const EngineArgs& a) {
  const int l = LessonOrFail(ctx, a.lesson);
  if (l == 0) return;
  // The split starts from an existing group, so the lesson must have been opened before.
  const int g = FirstGroupOfLesson(ctx.Open(), l);
  if (g == 0) return ctx.Fail("Dersin grubu yok; önce dersi açın (tabloria-cli open).");
  TEngine e(ctx.Open());
  SplitGroup(e, g, a.count);
  ctx.Save();
}

void Delete(CliContext& ctx, const EngineArgs& a) {
  TIOObj& io = ctx.Open();
  TEngine e(io);
  // Stays 0 when the lookup finds nothing; no deletion runs then, and the one message below serves
  // every kind.
  int no = 0;
  if (a.kind == "student") {
    no = StudentNo(io, a.name);
    if (no != 0) DeleteStudent(e, no);
  } else if (a.kind == "lesson") {
    no = LessonNoByName(io, a.name);
    if (no != 0) DeleteLesson(e, no);
  } else if (a.kind == "class") {
    no = ClassNoByName(io, a.name);
    if (no != 0) DeleteClass(e, no);
  } else if (a.kind == "room") {
    no = RoomNoByName(io, a.name);
    if (no != 0) DeleteRoom(e, no);
  } else {
    // Teacher is the remaining kind, because the option's IsMember check stops other words during
    // parsing. A kind added there needs its own branch here.
    no = TeacherNoByName(io, a.name);
    if (no != 0) DeleteTeacher(e, no);
  }
  if (no == 0) {
    const char* what = a.kind == "student"  ? "numaralı öğrenci"
                       : a.kind == "lesson" ? "adında ders"
                       : a.kind == "class"  ? "adında sınıf"
                       : a.kind == "room"   ? "adında derslik"
                                            : "adında öğretmen";
    return ctx.Fail(a.name + " " + what + " yok.");
  }
  ctx.Save();
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static EngineArgs a;
  auto* choose = app.add_subcommand("choose", "öğrencinin ders seçimini kaydeder");
  choose->add_option("numara", a.student, "öğrenci no")->required();
  choose->add_option("ders", a.lesson, "seçilen dersin adı")->required();
  choose->callback([&ctx] { Choose(ctx, a); });

  auto* unchoose = app.add_subcommand("unchoose", "öğrencinin ders seçimini kaldırır");
  unchoose->add_option("numara", a.student, "öğrenci no")->required();
  unchoose->add_option("ders", a.lesson, "seçimi kaldırılacak dersin adı")->required();
  unchoose->callback([&ctx] { Unchoose(ctx, a); });

  auto* open = app.add_subcommand("open", "dersi (ya da bütün dersleri) ilk grubuyla açar");
  // Not required, since --all can stand in for it; Open checks that exactly one of them was given.
  open->add_option("ders", a.lesson, "açılacak dersin adı");
  open->add_flag("--all", a.all, "öğrencilerin seçtiği bütün dersleri açar");
  open->callback([&ctx] { Open(ctx, a); });

  auto* split = app.add_subcommand("split", "dersi gruplara böler");
  split->add_option("ders", a.lesson, "bölünecek dersin adı")->required();
  // Values outside 2..30 are refused during parsing, so Split passes the count on unchecked.
  split->add_option("grup-sayısı", a.count, "dersin bölündükten sonraki grup sayısı")
      ->required()
      ->check(DecimalRange(2, 30));
  split->callback([&ctx] { Split(ctx, a); });

  auto* del = app.add_subcommand("delete", "kaydı, ona bağlı her şeyle birlikte siler");
  // The accepted words are the English ones that Delete compares with, in lower case.
  del->add_option("tür", a.kind, "kaydın türü: ders, sınıf, derslik, öğretmen ya da öğrenci")
      ->required()
      ->check(CLI::IsMember({"lesson", "class", "room", "teacher", "student"}));
  del->add_option("ad", a.name, "kaydın tam adı; öğrencide öğrenci no")->required();
  del->callback([&ctx] { Delete(ctx, a); });
});

}  // namespace
}  // namespace tabloria::cli
