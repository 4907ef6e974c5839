/*
 * Opens files for reading and, on POSIX, maps them copy-on-write once AllowFileMappings has
 * installed its SIGBUS handler. Until then, and on Windows, MapCopyOnWrite returns null and the
 * caller has to read the file instead.
 */
#include "common/platform_file.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#endif

namespace tabloria::platform {

UniqueFile OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return UniqueFile(_wfopen(path.c_str(), L"rb"));
#else
  return UniqueFile(std::fopen(path.c_str(), "rb"));
#endif
}

#ifdef _WIN32

void AllowFileMappings(const char*) {}

void* MapCopyOnWrite(std::FILE*, size_t) {
  return nullptr;
}

#else

namespace {

std::atomic<bool> mappings_allowed{false};
const char* lost_page_message = "";

// Uses only calls allowed in a signal handler; returning would repeat the faulting access.
void OnMappedPageLost(int) {
  const ssize_t ignored = ::write(STDERR_FILENO, lost_page_message, std::strlen(lost_page_message));
  (void)ignored;
  ::_exit(1);
}

}  // namespace

void AllowFileMappings(const char* message) {
  // Only the pointer is kept, so message must outlive the mappings; it is set before the handler
  // that reads it is installed.
  lost_page_message = message;
  struct sigaction action {};
  action.sa_handler = OnMappedPageLost;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, nullptr) == 0) mappings_allowed = true;
}

void* MapCopyOnWrite(std::FILE* f, size_t bytes) {
  if (!mappings_allowed || bytes == 0) return nullptr;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, ::fileno(f), 0);
  return p == MAP_FAILED ? nullptr : p;
}

#endif

}  // namespace tabloria::platform
