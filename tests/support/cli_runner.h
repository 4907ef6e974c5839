// Runs the tabloria-cli executable of the build ($TABLORIA_CLI, else the build's own) and captures
// its output.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tabloria::testing {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// tabloria-cli --home HOME ARGS...; arguments are passed without a shell.
// With interrupt_after, the run gets SIGINT (Ctrl-C) after that delay; it must not end before.
CliRun RunCli(const std::filesystem::path& home, const std::vector<std::string>& args,
              std::optional<std::chrono::milliseconds> interrupt_after = std::nullopt);

}  // namespace tabloria::testing
