/*
 * Gives callers whole-file access in which system failures surface as a DataError carrying the
 * path and a reason. RawFile::Open keeps a missing file, an ordinary nullopt, apart from one that
 * exists but cannot be used. The RawFile it returns owns the stream until its destructor closes
 * it; Read advances that stream, while MapWhole offers the content as memory. Writing does not use
 * RawFile but replaces the target in one atomic step.
 */
#include "data/record_file.h"

#include <cerrno>
#include <cstdio>

#include "common/failure_text.h"
#include "common/platform_file.h"
#include "data/data_error.h"

namespace fs = std::filesystem;

namespace tabloria {

RawFile::RawFile(fs::path path, void* handle, size_t size)
    : path_(std::move(path)), handle_(handle), size_(size) {}

RawFile::RawFile(RawFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(other.handle_), size_(other.size_) {
  // Without this both destructors would close the same stream.
  other.handle_ = nullptr;
}

RawFile::~RawFile() {
  if (handle_ != nullptr) std::fclose(static_cast<std::FILE*>(handle_));
}

std::optional<RawFile> RawFile::Open(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  // A missing file may set ec as well, so that code is let through to the nullopt below.
  if (ec && ec != std::errc::no_such_file_or_directory) {
    throw DataError(ErrorKind::IOError, path, Explain(Failure::CannotOpen, SystemFailureText(ec)));
  }
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) {
    throw DataError(ErrorKind::IOError, path, Explain(Failure::NotRegularFile));
  }
  std::FILE* f = platform::OpenForReading(path).release();
  if (f == nullptr) {
    throw DataError(ErrorKind::IOError, path,
                    Explain(Failure::CannotOpen, SystemFailureText(errno)));
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    // No RawFile owns f yet, so it has to be closed here before throwing.
    std::fclose(f);
    throw DataError(ErrorKind::IOError, path, Explain(Failure::CannotRead, SystemFailureText(ec)));
  }
  return RawFile(path, f, static_cast<size_t>(size));
}

void RawFile::Read(void* dst, size_t n) {
  if (std::fread(dst, 1, n, static_cast<std::FILE*>(handle_)) != n) {
    throw DataError(ErrorKind::IOError, path_,
                    Explain(Failure::CannotRead, SystemFailureText(errno)));
  }
}

void* RawFile::MapWhole() {
  return platform::MapCopyOnWrite(static_cast<std::FILE*>(handle_), size_);
}

void WriteBytesAtomic(const fs::path& path, std::string_view bytes) {
  try {
    platform::WriteFileAtomic(path, bytes);
  } catch (const fs::filesystem_error& e) {
    throw DataError(ErrorKind::IOError, path,
                    Explain(Failure::CannotWrite, SystemFailureText(e.code())));
  }
}

}  // namespace tabloria
