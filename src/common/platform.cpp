/*
 * Durable file writing, lock files, large memory blocks and a few process queries, implemented
 * with Win32 calls in one branch of the #ifdef and POSIX calls in the other. A whole-file save
 * goes through a temporary neighbour, a flush and a rename; the split route is WriteFileUnsynced
 * for each file, then SyncFile for each, and only then the step that makes them valid. File errors
 * leave through Fail, apart from best-effort steps such as SyncFolder and Note. A FileLock keeps
 * its system handle in handle_, where kNone means that nothing is held.
 */
#include "common/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace tabloria::platform {
namespace {

// err is an errno value on both systems, since the generic category reads it that way; the Windows
// callers pass a fixed one such as EACCES, not GetLastError. POSIX callers copy errno before close
// or unlink, which may overwrite it.
[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw fs::filesystem_error(what, path, std::error_code(err, std::generic_category()));
}

// The name stays in the target's folder because a rename is one step only within a volume. For
// data/plan.bin in process 812 the first call gives data/.plan.bin.tmp812_1 and the next ends in
// _2, so processes and successive saves do not meet on one name.
fs::path TempNameFor(const fs::path& path) {
  static unsigned counter = 0;
  const unsigned long pid = ProcessId();
  return path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(pid) + "_" +
                               std::to_string(++counter));
}

}  // namespace

void SetAccessBeside(const fs::path& written, const fs::path& target, FileAccess access) {
  if (access == FileAccess::OwnerOnly) {
    fs::permissions(written, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    return;
  }
  // A target that is missing or cannot be examined is no error here: written then keeps the mode
  // it was created with.
  std::error_code ec;
  const fs::file_status old = fs::status(target, ec);
  if (!ec && fs::exists(old))
    fs::permissions(written, old.permissions(), fs::perm_options::replace);
}

unsigned long ProcessId() {
#ifdef _WIN32
  return static_cast<unsigned long>(GetCurrentProcessId());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

bool StderrIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

#ifdef _WIN32

void WriteFileAtomic(const fs::path& path, std::string_view bytes, FileAccess) {
  // A new file's access follows the folder's inherited list; the program's folders are its own.
  const fs::path tmp = TempNameFor(path);
  HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (h == INVALID_HANDLE_VALUE) Fail("cannot create", tmp, EACCES);
  size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a 32-bit count, so a larger buffer goes out in pieces of at most 1 GiB: 2.5
    // GiB needs writes of 1, 1 and 0.5 GiB. The loop advances by written, not by chunk.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) {
      CloseHandle(h);
      DeleteFileW(tmp.c_str());
      Fail("cannot write", tmp, EIO);
    }
    done += written;
  }
  FlushFileBuffers(h);
  CloseHandle(h);
  if (!MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(tmp.c_str());
    Fail("cannot replace", path, EACCES);
  }
}

// Each file is written through at once; there is nothing left to wait for.
void WriteFileUnsynced(const fs::path& path, std::string_view bytes) {
  WriteFileAtomic(path, bytes);
}
void SyncFile(const fs::path&) {}

void ReplaceFile(const fs::path& from, const fs::path& to) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail("cannot replace", to, GetLastError() == ERROR_FILE_NOT_FOUND ? ENOENT : EACCES);
  }
}

void SyncFolder(const fs::path&) {}

// The block is uninitialised here, while the POSIX version hands out zeroed pages, so callers
// cannot count on zeros.
void* AllocateLarge(size_t bytes) {
  return ::operator new(bytes);
}
void FreeLarge(void* p, size_t) noexcept {
  ::operator delete(p);
}

void ReturnFreeMemory() noexcept {}

FileLock::~FileLock() {
  if (handle_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// handle_ is set only after the lock is taken, so a failed attempt leaves the object free for
// another. An object that already holds a lock returns true at once, without looking at path or
// turning a shared lock into an exclusive one.
bool FileLock::TryLock(const fs::path& path) {
  if (handle_ != kNone) return true;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) Fail("cannot open the lock file", path, EACCES);
  OVERLAPPED at{};
  // The lock covers a byte far beyond the note, so that readers of the note are not blocked.
  at.Offset = 0x7FFFFFF0;
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    CloseHandle(h);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  return true;
}

bool FileLock::TryLockShared(const fs::path& path) {
  if (handle_ != kNone) return true;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    h = CreateFileW(path.c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND) return true;
    Fail("cannot open the lock file", path, EACCES);
  }
  OVERLAPPED at{};
  // Must be the same byte as in TryLock, or shared and exclusive holders would not see each other.
  at.Offset = 0x7FFFFFF0;
  if (!LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    CloseHandle(h);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  return true;
}

void FileLock::Note(std::string_view text) {
  if (handle_ == kNone) return;
  HANDLE h = reinterpret_cast<HANDLE>(handle_);
  SetFilePointer(h, 0, nullptr, FILE_BEGIN);
  SetEndOfFile(h);
  DWORD written = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

fs::path ExecutablePath() {
  wchar_t buf[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
  return n == 0 ? fs::path() : fs::path(std::wstring(buf, n));
}

#else

namespace {

// Writes all of bytes to fd; on failure closes fd, removes the file and throws.
void WriteAllOrFail(int fd, std::string_view bytes, const fs::path& file) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal that arrives before anything was written is no failure, and after a short write
      // the loop goes on from done.
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(file.c_str());
      Fail("cannot write", file, err);
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void WriteFileUnsynced(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot create", path, errno);
  ::fchmod(fd, 0600);  // also where an earlier file of that name had another mode
  WriteAllOrFail(fd, bytes, path);
#ifdef SYNC_FILE_RANGE_WRITE
  // The disk starts on it now, so that the later SyncFile of several such files waits for
  // writes already under way and their blocks go out together.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(path.c_str());
    Fail("cannot write", path, err);
  }
}

void SyncFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot flush", path, errno);
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    Fail("cannot flush", path, err);
  }
  ::close(fd);
}

void WriteFileAtomic(const fs::path& path, std::string_view bytes, FileAccess access) {
  const fs::path tmp = TempNameFor(path);
  const mode_t created = access == FileAccess::OwnerOnly ? 0600 : 0666;  // less the umask
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, created);
  if (fd < 0) Fail("cannot create", tmp, errno);
  struct stat old {};
  // fchmod is not subject to the umask, so a replaced file with mode 0660 keeps 0660 even under
  // umask 022, where open alone would have given 0644.
  if (access == FileAccess::KeepOrUsual && ::stat(path.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  }
  WriteAllOrFail(fd, bytes, tmp);
  // The bytes must be on the disk before the rename, or a power cut could leave path naming an
  // incomplete file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    Fail("cannot flush", tmp, err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    Fail("cannot replace", path, err);
  }
  // The rename itself is durable only once the folder is flushed. A bare name such as plan.bin has
  // an empty parent path, which open would refuse, hence the dot.
  SyncFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
}

void ReplaceFile(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace", to, errno);
}

void* AllocateLarge(size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
  return p;
}

void FreeLarge(void* p, size_t bytes) noexcept {
  ::munmap(p, bytes);
}

void ReturnFreeMemory() noexcept {
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the rename has already taken effect when WriteFileAtomic gets here, so a folder
  // that cannot be opened or flushed is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FileLock::~FileLock() {
  // Closing drops the flock once no duplicate of the descriptor is left; a child forked meanwhile
  // holds one until it ends or runs another program.
  if (handle_ != kNone) ::close(static_cast<int>(handle_));
}

namespace {

// One flock attempt (op: LOCK_EX or LOCK_SH) on a lock file just opened; fd is closed when another
// holder keeps the lock. flock belongs to the open file, so two objects of one process exclude
// each other too.
bool FlockOrClose(int fd, int op, const fs::path& path) {
  if (::flock(fd, op | LOCK_NB) == 0) return true;
  const int err = errno;
  ::close(fd);
  if (err == EWOULDBLOCK || err == EINTR) return false;
  Fail("cannot lock", path, err);
}

}  // namespace

bool FileLock::TryLock(const fs::path& path) {
  if (handle_ != kNone) return true;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot open the lock file", path, errno);
  if (!FlockOrClose(fd, LOCK_EX, path)) return false;
  handle_ = fd;
  return true;
}

bool FileLock::TryLockShared(const fs::path& path) {
  if (handle_ != kNone) return true;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Only refusals to write lead to the read-only attempt; a missing parent folder gives ENOENT on
  // the first open and throws below. After a second open errno is its own, so the exception
  // carries the later reason.
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return true;
  }
  if (fd < 0) Fail("cannot open the lock file", path, errno);
  if (!FlockOrClose(fd, LOCK_SH, path)) return false;
  handle_ = fd;
  return true;
}

void FileLock::Note(std::string_view text) {
  if (handle_ == kNone) return;
  const int fd = static_cast<int>(handle_);
  // A lock taken through the read-only open cannot be truncated, so the note is then left as it
  // was. pwrite at offset 0 does not depend on the file position.
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

#endif

}  // namespace tabloria::platform
