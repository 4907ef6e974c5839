// backup FILE, restore FILE, daily-backup: the backup screen's actions and the closing backup.
#include <CLI/CLI.hpp>
#include <iostream>

#include "backup/local_backup.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "output/output_target.h"

namespace tabloria::cli {
namespace {

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static std::string file;

  auto* backup = app.add_subcommand("backup", "açık programı kaydeder ve bir dosyaya yedekler");
  backup->add_option("dosya", file, "yedeğin yazılacağı dosya")->required();
  backup->callback([&ctx] {
    TIOObj& io = ctx.Open();
    // A target that is refused (a folder, a device, a data file) is refused before the save.
    CheckedOutputTarget(io, std::filesystem::absolute(file));
    ctx.Save();
    SaveBackup(io.ProgramFolder, std::filesystem::absolute(file));
    std::cout << std::filesystem::absolute(file).string() << "\n";
  });

  auto* restore = app.add_subcommand("restore", "açık programı bir yedek dosyasından geri alır");
  restore->add_option("dosya", file, "yedek dosyası")->required();
  restore->callback([&ctx] {
    // A program that no longer opens (a data file lost) is what a restore mends: the folder
    // comes from the catalogue alone, and the restored program is opened afterwards.
    ctx.Lock();
    RestoreBackup(CurrentProgramFolder(ctx.ResolveFolders()), std::filesystem::absolute(file));
    ctx.Open();
    std::cout << "Geri alma işlemi tamamlanmıştır.\n";
  });

  app.add_subcommand("daily-backup", "açık programı kaydeder ve günün yedeğini alır")
      ->callback([&ctx] {
        TIOObj& io = ctx.Open();
        ctx.Save();
        std::cout << MakeDailyBackup(io.ProgramFolder, io.TodayDate()).string() << "\n";
      });
});

}  // namespace
}  // namespace tabloria::cli
