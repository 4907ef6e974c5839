// add lesson|class|room|teacher|student: the list screens' save command.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "common/text.h"
#include "data/school_entry.h"

namespace tabloria::cli {
namespace {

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
  ctx.Save();
  std::cout << r.no << "\n";
}

int Number(const std::string& text) {
  return TextToIntOr(text, -1);
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static AddArgs a;
  auto* add = app.add_subcommand("add", "add a record as the list screens save one");
  add->require_subcommand(1);

  auto* lesson = add->add_subcommand("lesson", "add a lesson: NAME SHORT HOURS");
  lesson->add_option("name", a.name)->required();
  lesson->add_option("short", a.short_name)->required();
  lesson->add_option("hours", a.hours)->required();
  lesson->callback(
      [&ctx] { Finish(ctx, SaveNewLesson(ctx.Open(), a.name, a.short_name, Number(a.hours))); });

  auto* clss = add->add_subcommand("class", "add a class: NAME HOURS");
  clss->add_option("name", a.name)->required();
  clss->add_option("hours", a.hours)->required();
  clss->callback([&ctx] { Finish(ctx, SaveNewClass(ctx.Open(), a.name, Number(a.hours))); });

  auto* room = add->add_subcommand("room", "add a room: NAME SHORT");
  room->add_option("name", a.name)->required();
  room->add_option("short", a.short_name)->required();
  room->callback([&ctx] { Finish(ctx, SaveNewRoom(ctx.Open(), a.name, a.short_name)); });

  auto* teacher = add->add_subcommand("teacher", "add a teacher: NAME [BRANCH]");
  teacher->add_option("name", a.name)->required();
  teacher->add_option("branch", a.branch);
  teacher->callback([&ctx] { Finish(ctx, SaveNewTeacher(ctx.Open(), a.name, a.branch)); });

  auto* student = add->add_subcommand("student", "add a student: NUMBER NAME CLASS");
  student->add_option("number", a.number)->required();
  student->add_option("name", a.name)->required();
  student->add_option("class", a.class_name)->required();
  student->callback(
      [&ctx] { Finish(ctx, SaveNewStudent(ctx.Open(), Trim(a.number), a.name, a.class_name)); });
});

}  // namespace
}  // namespace tabloria::cli
