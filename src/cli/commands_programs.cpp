// programs list|add|edit|open|delete|import-history: the program list screen and the
// previous-years import.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/programs.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"

namespace tabloria::cli {
namespace {

// One static instance serves add, edit, open, delete and import-history. They can share it because
// only one of them runs per call, and their required options fill the members that their callbacks
// read.
struct ProgramArgs {
  int no = 0;
  std::string edu_year, name;
};

// Prints one tab-separated row per program. The row whose Current is 1 gets a fifth column holding
// the star; the others end after the name.
void List(CliContext& ctx) {
  const TIOObj& io = ctx.Read();
  for (const ProgType& p : io.Progs.items) {
    std::cout << p.RecNo << "\t" << p.No << "\t" << p.EduYear.get() << "\t" << p.Name.get()
              << (p.Current == 1 ? "\t*" : "") << "\n";
  }
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  // CLI11 writes into the bound variables while parsing, after this function has returned, so they
  // must be static. The callbacks can also use it without capturing it.
  static ProgramArgs a;
  auto* programs = app.add_subcommand("programs", "programların listesi (Programlar ekranı)");
  programs->require_subcommand(1);

  programs->add_subcommand("list", "sıra, numara, eğitim öğretim yılı, ad; açık olanın yanında *")
      ->callback([&ctx] { List(ctx); });

  auto* add = programs->add_subcommand("add", "program ekler");
  add->add_option("öğretim-yılı", a.edu_year, "eğitim öğretim yılı")->required();
  add->add_option("ad", a.name, "programın adı")->required();
  add->callback([&ctx] {
    // The number goes to stdout only after Save has returned, so a script that reads it does not
    // get the number of a program whose saving threw.
    const int no = AddProgram(ctx.Open(), a.edu_year, a.name);
    ctx.Save();
    std::cout << no << "\n";
  });

  auto* edit =
      programs->add_subcommand("edit", "programın eğitim öğretim yılını ve adını değiştirir");
  edit->add_option("no", a.no, "programın numarası")->required();
  edit->add_option("öğretim-yılı", a.edu_year, "eğitim öğretim yılı")->required();
  edit->add_option("ad", a.name, "programın adı")->required();
  edit->callback([&ctx] {
    EditProgram(ctx.Open(), a.no, a.edu_year, a.name);
    ctx.Save();
  });

  auto* open = programs->add_subcommand("open", "programı açık program yapar");
  open->add_option("no", a.no, "programın numarası")->required();
  open->callback([&ctx] {
    TIOObj& io = ctx.Open();
    OpenProgram(io, a.no);  // saves
    // The open program has just changed, so the records are loaded again before the folder is
    // printed.
    io.LoadAll();
    std::cout << io.ProgramFolder.string() << "\n";
  });

  auto* del = programs->add_subcommand("delete", "programı klasörüyle birlikte siler");
  del->add_option("no", a.no, "programın numarası")->required();
  del->callback([&ctx] {
    TIOObj& io = ctx.Open();
    // Tested before the question, so that nobody is asked about a deletion that would be refused.
    // Exists then tells a protected program from an unknown number, only to choose the message.
    if (!CanDeleteProgram(io, a.no)) {
      ctx.Fail(io.Progs.Exists(a.no)
                   ? std::to_string(a.no) +
                         " numaralı program silinemez: ilk program ve son program kalır."
                   : std::to_string(a.no) + " numaralı program yok.");
      return;
    }
    // A refusal returns before DeleteProgram and Save, and sets no failure.
    if (!ctx.Ask("Bu kayıt silinecek !")) return;
    DeleteProgram(io, a.no);
    ctx.Save();
  });

  auto* import = programs->add_subcommand(
      "import-history",
      "programda öğrencilerin aldığı dersleri önceki yıllarda aldıkları derslere ekler");
  import->add_option("no", a.no, "dersleri alınacak programın numarası")->required();
  import->callback([&ctx] {
    const int added = ImportPreviousYears(ctx.Open(), a.no);
  ctx.Save();
  std::cout << added << "\n";
});
});

}  // namespace
}  // namespace tabloria::cli
