// backup FILE, restore FILE, daily-backup: the backup screen's actions and the closing backup.
#include <CLI/CLI.hpp>
#include <iostream>

#include "backup/local_backup.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"

namespace tabloria::cli {
namespace {

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static std::string file;

  auto* backup = app.add_subcommand("backup", "save the open program and back it up into FILE");
  backup->add_option("file", file)->required();
  backup->callback([&ctx] {
    TIOObj& io = ctx.Open();
    ctx.Save();
    SaveBackup(io.ProgramFolder, std::filesystem::absolute(file));
    std::cout << std::filesystem::absolute(file).string() << "\n";
  });

  auto* restore = app.add_subcommand("restore", "restore the open program from backup FILE");
  restore->add_option("file", file)->required();
  restore->callback([&ctx] {
    // A program that no longer opens (a data file lost) is what a restore mends: the folder
    // comes from the catalogue alone, and the restored program is opened afterwards.
    ctx.Lock();
    RestoreBackup(CurrentProgramFolder(ctx.ResolveFolders()), std::filesystem::absolute(file));
    ctx.Open();
    std::cout << "Geri alma işlemi tamamlanmıştır.\n";
  });

  app.add_subcommand("daily-backup", "save the open program and make today's backup")
      ->callback([&ctx] {
        TIOObj& io = ctx.Open();
        ctx.Save();
        std::cout << MakeDailyBackup(io.ProgramFolder, io.TodayDate()).string() << "\n";
      });
});

}  // namespace
}  // namespace tabloria::cli
