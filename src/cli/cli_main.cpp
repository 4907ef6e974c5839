// tabloria-cli: the headless front end over the same operations as the desktop screens.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/helper_commands.h"
#include "cli/turkish_help.h"
#include "cli/usage_errors.h"
#include "common/failure_text.h"
#include "common/logger.h"
#include "common/plain_text.h"
#include "common/platform.h"
#include "common/platform_file.h"
#include "common/private_folder.h"
#include "tabloria_version.h"

namespace {

// The CLI logs like the desktop (LogFolderFor: beside the executable, else the user's data folder,
// else K). Lines are appended whole (O_APPEND), so concurrent runs do not mix them.
struct LogSession {
  bool started = false;
  void Start(const tabloria::Folders& folders) {
    tabloria::LoggerSettings s;
    const auto exe = tabloria::cli::FrontEndPath();
    s.software_name = tabloria::SoftwareNameOf(exe);
    s.software_version = tabloria::kVersion;
    s.log_folder = tabloria::LogFolderFor(exe, folders.Home);
    s.data_root = folders.DataRoot;
    try {
      tabloria::CreatePrivateFolder(folders.Home);
    } catch (const std::filesystem::filesystem_error&) {
      return;
    }
    tabloria::StartLogger(s);
    started = true;
  }
  ~LogSession() {
    if (started) tabloria::StopLogger();
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tabloria::cli;
  CliContext ctx;
  CLI::App app{"Tabloria: seçmeli ders programı hazırlama", "tabloria-cli"};
  UseTurkishHelp(app);
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("tabloria-cli ") + tabloria::kVersion,
                       "sürüm bilgisini gösterir ve çıkar");
  app.add_option("--home", ctx.home,
                 "verilerin ana klasörü (verilmezse $KOVRIN_HOME, o da yoksa XDG veri "
                 "klasöründeki kovrin)");
  app.add_flag("--yes", ctx.yes, "her soruyu \"evet\" diye yanıtlar");
  // --home and --yes read as well after the command as before it (subcommands inherit this).
  app.fallthrough();
  for (const RegisterFn& family : CommandFamilies()) family(app, ctx);
  // Names from arguments end up in the data files and in listings printed to a terminal.
  for (int i = 1; i < argc; ++i) {
    if (tabloria::HasControlChars(argv[i])) {
      std::cerr << i
                << ". argüman bir denetim karakteri ya da kaçış dizisi içeriyor; adlar ve "
                   "metinler düz metin olmalı.\n";
      return kFailed;
    }
  }
  // A command runs briefly: its large data files are mapped rather than read into fresh memory.
  tabloria::platform::AllowFileMappings(
      "tabloria-cli: bir veri dosyası okunurken okunamaz oldu (başka bir program onu kısaltmış "
      "olabilir); işlem durduruldu.\n");
  LogSession log;
  app.parse_complete_callback([&] {
    HandToHelper(argv);
    log.Start(ctx.ResolveFolders());
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "tabloria-cli: " << TurkishUsageError(e.what()) << "\n";
    return kUsage;
  } catch (const std::exception& e) {
    std::cerr << tabloria::UserErrorText(e) << "\n";
    return kFailed;
  }
  return ctx.exit_code;
}
