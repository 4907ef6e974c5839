// The operating-system layer: everything that differs between Linux and Windows lives here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tabloria::platform {

// Who may read a file the program writes. The program's own files hold students' personal data
// and are its owner's alone; a file the user names (a workbook, a PDF) is created as any other
// program would create it, and replacing one keeps the mode the user gave it.
enum class FileAccess { OwnerOnly, KeepOrUsual };

// Replaces path with the given bytes atomically: a temporary file in the same folder is written,
// flushed to the disk and renamed over path. On failure the old file is untouched (and no
// temporary file is left) and std::filesystem::filesystem_error carries the system's reason.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     FileAccess access = FileAccess::OwnerOnly);

// For many files that become valid together (a commit names them only once all are on the disk):
// WriteFileUnsynced writes one (created or truncated, owner-only) without waiting for the disk;
// SyncFile then waits until its bytes are there. Writing every file first and then syncing each
// lets the disk take them in one sweep instead of one flush per file. Both throw
// std::filesystem::filesystem_error; a failed write removes the file.
void WriteFileUnsynced(const std::filesystem::path& path, std::string_view bytes);
void SyncFile(const std::filesystem::path& path);

// Gives a file just written beside target (not yet renamed over it) the mode access asks for:
// owner-only, or target's own mode when target exists. Throws std::filesystem::filesystem_error.
void SetAccessBeside(const std::filesystem::path& written, const std::filesystem::path& target,
                     FileAccess access);

// Moves from over to (same folder or at least the same volume), replacing to when it exists; the
// move is one step, so a reader sees either the old or the new file. Throws
// std::filesystem::filesystem_error with the system's reason.
void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a folder's entry table to the disk (after a rename); a no-op where not needed.
void SyncFolder(const std::filesystem::path& folder);

// Memory for large record tables (several MB): backed by huge pages where the system offers them,
// which spares tens of thousands of page faults when a large program is read. Never returns null;
// throws std::bad_alloc. Free with FreeLarge and the same size.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* p, size_t bytes) noexcept;

// Gives the memory the program has freed back to the system, where the allocator would keep it
// for later use (glibc keeps freed heap memory): called after large work ends, so that a desktop
// that ran a search for hundreds of megabytes shrinks back.
void ReturnFreeMemory() noexcept;

// Full path of the running executable; empty when it cannot be found.
std::filesystem::path ExecutablePath();

// An exclusive lock on a file, held until the object is destroyed or the process ends (also when
// it is killed, so a crash leaves no stale lock). Creates the file when it is missing.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // One attempt without waiting; true when this object now holds the lock. Throws
  // std::filesystem::filesystem_error when the file cannot be opened.
  bool TryLock(const std::filesystem::path& path);
  // One attempt at a lock shared with other readers and excluding the one holding TryLock. Where
  // the file cannot be written (a read-only mount) it is opened for reading. Where it does not
  // exist and cannot be made, no writer can take it either: true is returned with nothing held
  // (Held false). Throws std::filesystem::filesystem_error when an existing file cannot be opened.
  bool TryLockShared(const std::filesystem::path& path);
  // Replaces the file's content with text (who holds the lock, for the message of the next one).
  void Note(std::string_view text);
  bool Held() const { return handle_ != kNone; }

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;
};

// Number of the running process.
unsigned long ProcessId();

// True when the standard error stream is a terminal (a progress line may overwrite itself).
bool StderrIsTerminal();

}  // namespace tabloria::platform
