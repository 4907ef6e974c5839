// maintenance rebuild|clear-teachers|clear-rooms|clear-choices|empty: the file maintenance screen.
#include <CLI/CLI.hpp>

#include "app/maintenance.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"

namespace tabloria::cli {
namespace {

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static std::string action;
  auto* m = app.add_subcommand("maintenance", "bir dosya bakımı işlemi yapar ve kaydeder");
  m->add_option("işlem", action,
                "rebuild: Dosya Bakımlarını Yap\n"
                "clear-teachers: Öğretmen Ders Atamalarını Sil\n"
                "clear-rooms: Derslik Ders Atamalarını Sil\n"
                "clear-choices: Öğrenci Ders Atamalarını Sil\n"
                "empty: Bütün Dosyaları Sil")
      ->required()
      ->check(
          CLI::IsMember({"rebuild", "clear-teachers", "clear-rooms", "clear-choices", "empty"}));
  m->callback([&ctx] {
    const MaintenanceAction a = *MaintenanceActionNamed(action);
    TIOObj& io = ctx.Open();
    // "empty" deletes what cannot be rebuilt: asked as on the screen, answered by --yes.
    if (const char* question = MaintenanceQuestion(a); question != nullptr && !ctx.Ask(question)) {
      return;
    }
    RunMaintenance(io, a);
  });
});

}  // namespace
}  // namespace tabloria::cli
