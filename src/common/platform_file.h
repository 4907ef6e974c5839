// Opening a file by its path for reading, with the path's full character set on every system
// (on Windows the narrow fopen would read the path in the ANSI code page).
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace tabloria::platform {

struct FileCloser {
  void operator()(std::FILE* f) const noexcept {
    if (f != nullptr) std::fclose(f);
  }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for binary reading; null (errno set) when it cannot be opened.
UniqueFile OpenForReading(const std::filesystem::path& path);

// Lets this process map large data files instead of reading them (MapCopyOnWrite): for
// short-lived processes; a desktop session reads its files. Fresh memory costs a page fault a
// page, which on a virtual machine is most of reading a large program; a mapping shares the
// system's cached pages and copies only those the program writes. Should a mapped page become
// unreadable (another program cuts the file short, a disk error), touching it would end the
// process without a word: the process then writes message to standard error and ends with exit
// code 1, as after a kill (our own saves never write a file in place, they replace it whole).
void AllowFileMappings(const char* message);

// The first bytes of f (which holds at least that many) mapped copy-on-write: what the program
// writes there stays its own and never reaches the file. Null where mappings are not allowed or
// the system does not map the file; unmap with FreeLarge(p, bytes).
void* MapCopyOnWrite(std::FILE* f, size_t bytes);

}  // namespace tabloria::platform
