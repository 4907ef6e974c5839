// programs list|add|edit|open|delete|import-history: the program list screen and the
// previous-years import.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/programs.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"

namespace tabloria::cli {
namespace {

struct ProgramArgs {
  int no = 0;
  std::string edu_year, name;
};

void List(CliContext& ctx) {
  const TIOObj& io = ctx.Open();
  for (const ProgType& p : io.Progs.items) {
    std::cout << p.RecNo << "\t" << p.No << "\t" << p.EduYear.get() << "\t" << p.Name.get()
              << (p.Current == 1 ? "\t*" : "") << "\n";
  }
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static ProgramArgs a;
  auto* programs = app.add_subcommand("programs", "the catalogue of programs");
  programs->require_subcommand(1);

  programs->add_subcommand("list", "row, number, education year, name; * marks the open one")
      ->callback([&ctx] { List(ctx); });

  auto* add = programs->add_subcommand("add", "add a program: EDUYEAR NAME");
  add->add_option("eduyear", a.edu_year)->required();
  add->add_option("name", a.name)->required();
  add->callback([&ctx] {
    const int no = AddProgram(ctx.Open(), a.edu_year, a.name);
    ctx.Save();
    std::cout << no << "\n";
  });

  auto* edit = programs->add_subcommand("edit", "change a program's texts: NO EDUYEAR NAME");
  edit->add_option("no", a.no)->required();
  edit->add_option("eduyear", a.edu_year)->required();
  edit->add_option("name", a.name)->required();
  edit->callback([&ctx] {
    EditProgram(ctx.Open(), a.no, a.edu_year, a.name);
    ctx.Save();
  });

  auto* open = programs->add_subcommand("open", "make program NO the open one");
  open->add_option("no", a.no)->required();
  open->callback([&ctx] {
    TIOObj& io = ctx.Open();
    OpenProgram(io, a.no);  // saves
    io.LoadAll();
    std::cout << io.ProgramFolder.string() << "\n";
  });

  auto* del = programs->add_subcommand("delete", "delete program NO and its folder");
  del->add_option("no", a.no)->required();
  del->callback([&ctx] {
    TIOObj& io = ctx.Open();
    if (!CanDeleteProgram(io, a.no)) {
      ctx.Fail(io.Progs.Exists(a.no)
                   ? std::to_string(a.no) +
                         " numaralı program silinemez: ilk program ve son program kalır."
                   : std::to_string(a.no) + " numaralı program yok.");
      return;
    }
    if (!ctx.Ask("Bu kayıt silinecek !")) return;
    DeleteProgram(io, a.no);
    ctx.Save();
  });

  auto* import = programs->add_subcommand(
      "import-history", "add the lessons the students took in program NO to their history");
  import->add_option("no", a.no)->required();
  import->callback([&ctx] {
    const int added = ImportPreviousYears(ctx.Open(), a.no);
  ctx.Save();
  std::cout << added << "\n";
});
});

}  // namespace
}  // namespace tabloria::cli
