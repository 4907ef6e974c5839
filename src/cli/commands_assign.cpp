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
    "DERS/N (dersin N. grubu), tek grubu olan dersin adı ya da grubun\n"
    "dump --kind groups çıktısındaki No'su";

// The Turkish words for a holder in the help texts; the command names stay "teacher" and "room".
struct HolderWords {
  const char* command;     // the subcommand's name
  const char* noun;        // "öğretmen", also the name of the holder's argument
  const char* possessive;  // "öğretmenin"
  const char* accusative;  // "öğretmenini": the group's holder as an object
};

HolderWords WordsFor(WeekHolder kind) {
  return IsTeacher(kind) ? HolderWords{"teacher", "öğretmen", "öğretmenin", "öğretmenini"}
                         : HolderWords{"room", "derslik", "dersliğin", "dersliğini"};
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static AssignArgs a;
  auto* assign = app.add_subcommand(
      "assign", "yerleşmiş bir gruba öğretmen ya da derslik atar (atama ekranlarındaki gibi)");
  assign->require_subcommand(1);
  auto* unassign = app.add_subcommand("unassign", "grubun öğretmenini ya da dersliğini kaldırır");
  unassign->require_subcommand(1);
  for (const WeekHolder kind : {WeekHolder::Teacher, WeekHolder::Room}) {
    const HolderWords w = WordsFor(kind);
    auto* give = assign->add_subcommand(w.command, std::string("gruba ") + w.noun + " atar");
    give->add_option("grup", a.group, kGroupHelp)->required();
    give->add_option(w.noun, a.holder,
                     std::string(w.possessive) + " adı ya da dump çıktısındaki No'su")
        ->required();
    give->callback([&ctx, kind] { Run(ctx, kind, a, true); });

    auto* take =
        unassign->add_subcommand(w.command, std::string("grubun ") + w.accusative + " kaldırır");
    take->add_option("grup", a.group, kGroupHelp)->required();
    take->callback([&ctx, kind] { Run(ctx, kind, a, false); });
  }
});

}  // namespace
}  // namespace tabloria::cli
