// Commands done by a helper program. Printing needs QtGui, which tabloria-cli does not load:
// `print` is done by tabloria-cli-print, built from the same sources plus the print work.
// tabloria-cli checks the command's arguments as for any command and then becomes the helper
// (same arguments), before it starts its log or opens a program; the helper logs as tabloria-cli.
#pragma once

#include <filesystem>
#include <functional>

namespace CLI {
class App;
}

namespace tabloria::cli {

struct CliContext;
using HelperWorkFn = std::function<void(CliContext&)>;

// The work of a command done by a helper, registered by a static object in the helper's own file.
struct HelperWork {
  HelperWork(const char* command, HelperWorkFn fn);
};

// Makes `command` one that `helper` does: its callback runs the registered work, which only the
// helper holds.
void DoneByHelper(CLI::App& command, const char* helper, CliContext& ctx);

// Called once the arguments are parsed: when the parsed command is done by a helper and this
// program does not hold its work, this process becomes the helper. Returns otherwise; throws
// std::runtime_error when the helper cannot be started.
void HandToHelper(char** argv);

// The program the user started: tabloria-cli also in its helper (for the log's name and folder).
std::filesystem::path FrontEndPath();

}  // namespace tabloria::cli
