// State shared by the commands of tabloria-cli: the base folder, the --yes answer and the open
// program, loaded on first use.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/base_folder_lock.h"
#include "data/io_obj.h"

namespace CLI {
class App;
}

namespace tabloria::cli {

// The refusal of a writing command on a base folder that cannot be written.
struct HomeNotWritableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Exit statuses of the command-line front end.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

struct CliContext {
  std::optional<std::filesystem::path> home;
  bool yes = false;
  int exit_code = kOk;

  Folders ResolveFolders() const;
  // Takes the base folder's one-writer lock (creating the folder when missing) and keeps it until
  // the process ends; throws std::runtime_error with the refusal when another process keeps it, or
  // when the folder cannot be written (a read-only mount).
  void Lock();
  // The current program, opened with LoadAll on first use, under the lock.
  TIOObj& Open();
  // The current program for a command that only reads (check, dump, listings, workbooks written
  // elsewhere): under a lock shared with other readers, or none on a read-only folder, and opened
  // without writing a byte into the base folder. It is never saved.
  TIOObj& Read();
  // The lock Read takes, for a reader that opens the files its own way.
  void LockForReading();
  // SaveAll of the open program.
  void Save();

  // Prints a refusal or failure on stderr and sets exit status 1.
  void Fail(const std::string& message);

  // Prints a question and the answer --yes gives. A "no" is a refusal: it fails the command with
  // a message that names --yes, so that a script does not take "nothing done" for success.
  bool Ask(const std::string& question);

 private:
  BaseFolderLock lock_;
  bool writer_ = false;  // lock_ is the one-writer lock, not a reader's
  std::unique_ptr<TIOObj> io_;
};

}  // namespace tabloria::cli
