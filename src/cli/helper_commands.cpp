/*
 * Joins two tables: the works registered by command name, and the commands meant for a helper.
 * HelperWork fills the first, DoneByHelper the second while the commands are being built, and
 * HandToHelper compares them after parsing.
 */
#include "cli/helper_commands.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform.h"
#include "common/platform_child.h"

namespace tabloria::cli {
namespace {

// Where the helper tells it which program the user started.
constexpr const char* kFrontEndVariable = "TABLORIA_CLI_FRONT_END";

// Built on first use, because HelperWork objects in other files may register before this file's
// own statics exist.
std::map<std::string, HelperWorkFn>& Works() {
  static std::map<std::string, HelperWorkFn> works;
  return works;
}

struct Handed {
  CLI::App* command;
  const char* helper;
};

std::vector<Handed>& HandedCommands() {
  static std::vector<Handed> handed;
  return handed;
}

// Beside tabloria-cli in the build, in libexec/tabloria when installed.
std::filesystem::path HelperPath(const char* helper) {
  const std::filesystem::path folder = platform::ExecutablePath().parent_path();
  std::filesystem::path beside = folder / helper;
  // For a program in /usr/bin with no helper beside it, the result is /usr/libexec/tabloria/ plus
  // the helper's name.
  if (std::filesystem::exists(beside)) return beside;
  return folder.parent_path() / "libexec" / "tabloria" / helper;
}

}  // namespace

HelperWork::HelperWork(const char* command, HelperWorkFn fn) {
  Works().emplace(command, std::move(fn));
}

void DoneByHelper(CLI::App& command, const char* helper, CliContext& ctx) {
  HandedCommands().push_back({&command, helper});
  // at() throws when no work is registered, so HandToHelper must come before this callback.
  command.callback([name = command.get_name(), &ctx] { Works().at(name)(ctx); });
}

void HandToHelper(char** argv) {
  for (const Handed& h : HandedCommands()) {
    // The helper holds the work itself; without this test it would start itself again.
    if (!h.command->parsed() || Works().count(h.command->get_name()) != 0) continue;
    const std::filesystem::path helper = HelperPath(h.helper);
    // Returns only on failure.
    const std::string reason =
        platform::RunInstead(helper, argv, kFrontEndVariable, FrontEndPath().string());
    throw std::runtime_error(helper.string() + " başlatılamadı: " + reason);
  }
}

std::filesystem::path FrontEndPath() {
  const char* front = std::getenv(kFrontEndVariable);
  if (front != nullptr && *front != '\0') return front;
  return platform::ExecutablePath();
}

}  // namespace tabloria::cli
