// State shared by the commands of tabloria-cli: the base folder, the --yes answer and the open
// program, loaded on first use.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/io_obj.h"

namespace CLI {
class App;
}

namespace tabloria::cli {

// Exit statuses of the command-line front end.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

struct CliContext {
  std::optional<std::filesystem::path> home;
  bool yes = false;
  int exit_code = kOk;

  Folders ResolveFolders() const;
  // The current program, opened with LoadAll on first use.
  TIOObj& Open();
  // SaveAll of the open program.
  void Save();

  // Prints a refusal or failure on stderr and sets exit status 1.
  void Fail(const std::string& message);

 private:
  std::unique_ptr<TIOObj> io_;
};

}  // namespace tabloria::cli
