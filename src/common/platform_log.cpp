/*
 * Wraps an append-only file and the thread number lookup, once on Win32 calls and once on POSIX
 * calls, with the build choosing one set. Open keeps the system's handle or descriptor as an
 * integer in the object; Write and Size cast it back, and the destructor closes it.
 */
#include "common/platform_log.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tabloria::platform {

#ifdef _WIN32

std::unique_ptr<AppendFile> AppendFile::Open(const std::filesystem::path& path, int& error) {
  HANDLE h =
      CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return nullptr;
  }
  return std::unique_ptr<AppendFile>(new AppendFile(reinterpret_cast<intptr_t>(h)));
}

AppendFile::~AppendFile() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool AppendFile::Write(std::string_view bytes, int& error) {
  DWORD written = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(handle_), bytes.data(), static_cast<DWORD>(bytes.size()),
                 &written, nullptr) ||
      written != bytes.size()) {
    // A short write lands here as well as a refused one, so bytes may already be in the file when
    // false is returned.
    error = static_cast<int>(GetLastError());
    return false;
  }
  return true;
}

uint64_t AppendFile::Size() const {
  LARGE_INTEGER size{};
  GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &size);
  return static_cast<uint64_t>(size.QuadPart);
}

uint32_t CurrentThreadId() {
  return static_cast<uint32_t>(GetCurrentThreadId());
}

#else

std::unique_ptr<AppendFile> AppendFile::Open(const std::filesystem::path& path, int& error) {
  // O_APPEND puts each write at the current end even when another process has added to the file.
  // The mode 0600 counts just when the file is created, hence the separate fchmod for an existing
  // one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_DSYNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  // A log names students: also one written by an earlier version (0644) becomes the owner's.
  ::fchmod(fd, 0600);
  return std::unique_ptr<AppendFile>(new AppendFile(fd));
}

AppendFile::~AppendFile() {
  ::close(static_cast<int>(handle_));
}

// Loops because the system may take part of the bytes: if 60 of 100 are accepted, the next call
// starts at byte 60. After an error the part already accepted stays in the file.
bool AppendFile::Write(std::string_view bytes, int& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

uint64_t AppendFile::Size() const {
  struct stat st {};
  // A failed query gives 0, which a caller cannot tell from an empty file.
  if (::fstat(static_cast<int>(handle_), &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

uint32_t CurrentThreadId() {
  return static_cast<uint32_t>(::syscall(SYS_gettid));
}

#endif

}  // namespace tabloria::platform
