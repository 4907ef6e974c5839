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

// The same run with HOME seen read-only by the run alone (a private read-only bind mount, or, where
// mounts are not allowed to this user, a run in which every folder of HOME lacks its write bit).
// nullopt when this machine allows neither (a root without mount rights).
std::optional<CliRun> RunCliOnReadOnlyHome(const std::filesystem::path& home,
                                           const std::vector<std::string>& args);

}  // namespace tabloria::testing
