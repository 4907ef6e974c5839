#include "common/platform.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace tabloria::platform {
namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw fs::filesystem_error(what, path, std::error_code(err, std::generic_category()));
}

fs::path TempNameFor(const fs::path& path) {
  static unsigned counter = 0;
#ifdef _WIN32
  const auto pid = static_cast<unsigned long>(GetCurrentProcessId());
#else
  const auto pid = static_cast<unsigned long>(getpid());
#endif
  return path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(pid) + "_" +
                               std::to_string(++counter));
}

}  // namespace

std::string SystemErrorText(int error_number) {
  return std::generic_category().message(error_number);
}

#ifdef _WIN32

void WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  const fs::path tmp = TempNameFor(path);
  HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (h == INVALID_HANDLE_VALUE) Fail("cannot create", tmp, EACCES);
  size_t done = 0;
  while (done < bytes.size()) {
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

void ReplaceFile(const fs::path& from, const fs::path& to) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail("cannot replace", to, GetLastError() == ERROR_FILE_NOT_FOUND ? ENOENT : EACCES);
  }
}

void SyncFolder(const fs::path&) {}

void* AllocateLarge(size_t bytes) {
  return ::operator new(bytes);
}
void FreeLarge(void* p, size_t) noexcept {
  ::operator delete(p);
}

fs::path ExecutablePath() {
  wchar_t buf[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
  return n == 0 ? fs::path() : fs::path(std::wstring(buf, n));
}

#else

void WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  const fs::path tmp = TempNameFor(path);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", tmp, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      Fail("cannot write", tmp, err);
    }
    done += static_cast<size_t>(n);
  }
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

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

#endif

}  // namespace tabloria::platform
