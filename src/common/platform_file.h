// Opening a file by its path for reading, with the path's full character set on every system
// (on Windows the narrow fopen would read the path in the ANSI code page).
#pragma once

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

}  // namespace tabloria::platform
