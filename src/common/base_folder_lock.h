// The one-writer lock of a base folder K: the desktop program and tabloria-cli hold it while they
// have the folder's programs open, so that two processes never write the same files.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/platform.h"

namespace tabloria {

// How long a second process waits for the first to finish before it refuses.
inline constexpr std::chrono::milliseconds kBaseLockWait{5000};

class BaseFolderLock {
 public:
  // The lock file inside the base folder.
  static std::filesystem::path PathIn(const std::filesystem::path& home);

  // Takes the lock of home, waiting up to wait for another holder to let go. who names this
  // process in the note the next one reads ("tabloria", "tabloria-cli"). True when held; false
  // when another process kept it, whose note Holder() then gives. Throws
  // std::filesystem::filesystem_error when the lock file cannot be opened.
  bool Acquire(const std::filesystem::path& home, std::string_view who,
               std::chrono::milliseconds wait = kBaseLockWait);
  // Takes the lock for a process that only reads: shared with other readers, waiting up to wait
  // for a writer. On a read-only folder without a lock file nothing is held, and none is needed:
  // no writer can work there either.
  bool AcquireShared(const std::filesystem::path& home,
                     std::chrono::milliseconds wait = kBaseLockWait);
  bool Held() const { return lock_.Held(); }

  // The other holder as its note says ("tabloria", "tabloria-cli"); "" when unknown.
  const std::string& Holder() const { return holder_; }
  // The refusal shown when Acquire gave up.
  std::string RefusalText() const;
  // True when the other holder is the desktop program (a second start then ends silently).
  bool HeldByDesktop() const;

 private:
  template <class Try>
  bool Wait(const std::filesystem::path& path, std::chrono::milliseconds wait, Try try_lock);

  platform::FileLock lock_;
  std::string holder_;
};

}  // namespace tabloria
