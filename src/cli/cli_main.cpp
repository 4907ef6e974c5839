// tabloria-cli: the headless front end over the same operations as the desktop screens.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"

int main(int argc, char** argv) {
  using namespace tabloria::cli;
  CliContext ctx;
  CLI::App app{"Tabloria: elective course timetables", "tabloria-cli"};
  app.require_subcommand(1);
  app.add_option("--home", ctx.home, "base folder of the data (default: $KOVRIN_HOME or XDG)");
  app.add_flag("--yes", ctx.yes, "answer every question with yes");
  for (const RegisterFn& family : CommandFamilies()) family(app, ctx);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kUsage;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return kFailed;
  }
  return ctx.exit_code;
}
