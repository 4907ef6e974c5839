// Runs the tabloria-cli executable of the build ($TABLORIA_CLI, else the build's own) and captures
// its output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tabloria::testing {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// tabloria-cli --home HOME ARGS...; arguments are passed without a shell.
CliRun RunCli(const std::filesystem::path& home, const std::vector<std::string>& args);

}  // namespace tabloria::testing
