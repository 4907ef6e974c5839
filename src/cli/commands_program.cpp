// Commands over the whole program: init, check, dump.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/json_dump.h"
#include "data/data_error.h"
#include "data/program_checks.h"

namespace tabloria::cli {
namespace {

void Init(CliContext& ctx) {
  TIOObj& io = ctx.Open();
  io.SaveAll();
  std::cout << io.ProgramFolder.string() << "\n";
}

// Reports every problem of the program as it lies on disk, without changing anything.
void Check(CliContext& ctx) {
  ctx.LockForReading();
  TIOObj io(ctx.ResolveFolders());
  io.LoadForInspection();
  // A missing or cut file is the problem itself; the records' checks would only list its traces.
  if (!io.LoadNotes.empty()) {
    for (const std::string& note : io.LoadNotes) std::cout << note << "\n";
    std::cout << io.LoadNotes.size() << " sorun bulundu\n";
    ctx.exit_code = kFailed;
    return;
  }
  const std::vector<Problem> problems = CheckProgram(io);
  for (const Problem& p : problems) std::cout << p.Text() << "\n";
  if (problems.empty()) {
    std::cout << io.ProgramFolder.string() << ": sorun bulunmadı\n";
  } else {
    std::cout << problems.size() << " sorun bulundu\n";
    ctx.exit_code = kFailed;
  }
}

void Dump(CliContext& ctx, const std::string& kind) {
  const TIOObj& io = ctx.Read();
  nlohmann::json out;
  if (kind.empty()) {
    out = DumpAll(io);
  } else if (!DumpKind(io, kind, out)) {
    std::cerr << "Bilinmeyen tür: " << kind << "\n";
    ctx.exit_code = kUsage;
    return;
  }
  std::cout << out.dump(2) << "\n";
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  app.add_subcommand("init", "geçerli programı açar (yoksa oluşturur), kaydeder ve klasörünü yazar")
      ->callback([&ctx] { Init(ctx); });
  app.add_subcommand("check", "aralık dışındaki ya da tutarsız her değeri bildirir")
      ->callback([&ctx] { Check(ctx); });
  auto* dump = app.add_subcommand("dump", "kayıtları JSON olarak yazar");
  static std::string kind;
  dump->add_option("--kind", kind, "yalnızca bu türün kayıtları (verilmezse hepsi)")
      ->check(CLI::IsMember({"lessons", "classes", "students", "rooms", "teachers", "groups",
                             "programs", "table", "options", "global"}));
  dump->callback([&ctx] { Dump(ctx, kind); });
});

}  // namespace
}  // namespace tabloria::cli
