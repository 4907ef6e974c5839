// add lesson|class|room|teacher|student: the list screens' save command.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "common/text.h"
#include "data/school_entry.h"

namespace tabloria::cli {
namespace {

// Turns one add command into one new record. Parsing fills a single static AddArgs, the chosen
// subcommand's callback opens the program and passes the fields to the matching SaveNew function,
// and Finish either saves and prints the new number or fails with the returned message. The
// subcommands can share those fields because exactly one of them runs.
struct AddArgs {
  std::string name, short_name, number, class_name, branch;
  std::string hours;
};

// Saves when the entry was accepted; otherwise prints the screen's warning.
void Finish(CliContext& ctx, const EntryResult& r) {
  if (!r.saved) {
    ctx.Fail(r.message);
    return;
  }
  // Saving comes before printing, so if Save throws, no number reaches a script reading stdout.
  ctx.Save();
  std::cout << r.no << "\n";
}

// Hours arrive as text; -1 is the fallback for text that does not read as an integer, which leaves
// the verdict to the SaveNew functions.
int Number(const std::string& text) {
  return TextToIntOr(text, -1);
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  // Static, because the callbacks run during parsing, after this registration function has
  // returned.
  static AddArgs a;
  auto* add = app.add_subcommand("add", "liste ekranlarının kaydettiği gibi bir kayıt ekler");
  add->require_subcommand(1);

  auto* lesson = add->add_subcommand("lesson", "ders ekler");
  lesson->add_option("ad", a.name, "dersin adı")->required();
  lesson->add_option("kısa-ad", a.short_name, "dersin kısa adı")->required();
  lesson->add_option("saat", a.hours, "haftalık ders saati (1..60)")->required();
  lesson->callback(
      [&ctx] { Finish(ctx, SaveNewLesson(ctx.Open(), a.name, a.short_name, Number(a.hours))); });

  auto* clss = add->add_subcommand("class", "sınıf ekler");
  clss->add_option("ad", a.name, "sınıfın adı")->required();
  clss->add_option("saat", a.hours, "seçmeli saat sayısı")->required();
  clss->callback([&ctx] { Finish(ctx, SaveNewClass(ctx.Open(), a.name, Number(a.hours))); });

  auto* room = add->add_subcommand("room", "derslik ekler");
  room->add_option("ad", a.name, "dersliğin adı")->required();
  room->add_option("kısa-ad", a.short_name, "dersliğin kısa adı")->required();
  room->callback([&ctx] { Finish(ctx, SaveNewRoom(ctx.Open(), a.name, a.short_name)); });

  auto* teacher = add->add_subcommand("teacher", "öğretmen ekler");
  teacher->add_option("ad", a.name, "öğretmenin adı soyadı")->required();
  teacher->add_option("branş", a.branch, "öğretmenin branşı");
  teacher->callback([&ctx] { Finish(ctx, SaveNewTeacher(ctx.Open(), a.name, a.branch)); });

  auto* student = add->add_subcommand("student", "öğrenci ekler");
  student->add_option("numara", a.number, "öğrenci no")->required();
  student->add_option("ad", a.name, "öğrencinin adı soyadı")->required();
  student->add_option("sınıf", a.class_name, "öğrencinin sınıfının adı")->required();
  // Only the number is trimmed here; the name and the class name go on as typed.
  student->callback(
      [&ctx] { Finish(ctx, SaveNewStudent(ctx.Open(), Trim(a.number), a.name, a.class_name)); });
});

}  // namespace
}  // namespace tabloria::cli
