// assign teacher|room GROUP NAME and unassign teacher|room GROUP: the assignment screens' double
// click and "Sil" through the same assignment session, each followed by SaveAll. This file only
// reads the arguments and prints.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/assignment_session.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/record_names.h"

namespace tabloria::cli {
namespace {

struct AssignArgs {
  std::string group, holder;
};

bool IsTeacher(WeekHolder kind) {
  return kind == WeekHolder::Teacher;
}

// Gives (give = true) or takes the group's teacher or room; a refusal saves nothing.
void Run(CliContext& ctx, WeekHolder kind, const AssignArgs& a, bool give) {
  TIOObj& io = ctx.Open();
  const int group = GroupByKey(io, a.group);
  if (group == 0) return ctx.Fail("Grup bulunamadı: " + a.group + ". " + kGroupForms);
  int holder = 0;
  if (give) {
    holder = IsTeacher(kind) ? TeacherByNameOrNo(io, a.holder) : RoomByNameOrNo(io, a.holder);
    if (holder == 0) {
      return ctx.Fail(std::string(IsTeacher(kind) ? "Öğretmen" : "Derslik") +
                      " bulunamadı: " + a.holder);
    }
  }
  TEngine engine(io);
  AssignmentSession session(engine, kind);
  session.Open();
  const AssignOutcome o = give ? session.Assign(group, holder) : session.Remove(group);
  if (!o.ok()) return ctx.Fail(AssignOutcomeText(io, o));
  ctx.Save();
  std::cout << AssignOutcomeText(io, o) << "\n";
}

const char* const kGroupHelp =
    "LESSON/N (the lesson's group N), a lesson with one group by its name, or the group's No as "
    "dump --kind groups shows it";

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static AssignArgs a;
  auto* assign = app.add_subcommand(
      "assign", "give a placed group a teacher or a room, as the assignment screens do");
  assign->require_subcommand(1);
  auto* unassign = app.add_subcommand("unassign", "take a group's teacher or room away");
  unassign->require_subcommand(1);
  for (const WeekHolder kind : {WeekHolder::Teacher, WeekHolder::Room}) {
    const std::string word = IsTeacher(kind) ? "teacher" : "room";
    auto* give = assign->add_subcommand(
        word, "give the group the " + word + ": GROUP " + (IsTeacher(kind) ? "TEACHER" : "ROOM"));
    give->add_option("group", a.group, kGroupHelp)->required();
    give->add_option(word, a.holder, "the " + word + "'s name or its No as dump shows it")
        ->required();
    give->callback([&ctx, kind] { Run(ctx, kind, a, true); });

    auto* take = unassign->add_subcommand(word, "take the group's " + word + " away: GROUP");
    take->add_option("group", a.group, kGroupHelp)->required();
    take->callback([&ctx, kind] { Run(ctx, kind, a, false); });
  }
});

}  // namespace
}  // namespace tabloria::cli
