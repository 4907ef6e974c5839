// Reading and writing whole data files of fixed-size records.
#pragma once

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"

namespace tabloria {

// Opens path for reading. Returns false when it does not exist; throws DataError(IOError) when it
// exists but cannot be opened or read. On success *size holds its length in bytes.
class RawFile {
 public:
  static std::optional<RawFile> Open(const std::filesystem::path& path);
  RawFile(RawFile&&) noexcept;
  RawFile& operator=(RawFile&&) = delete;
  ~RawFile();

  size_t size() const { return size_; }
  // Reads exactly n bytes at the current position into dst; throws DataError(IOError) on failure.
  void Read(void* dst, size_t n);

 private:
  RawFile(std::filesystem::path path, void* handle, size_t size);
  std::filesystem::path path_;
  void* handle_;
  size_t size_;
};

// All complete records of the file; a trailing partial record is ignored. nullopt = no file.
template <class R>
std::optional<std::vector<R>> ReadRecords(const std::filesystem::path& path) {
  std::optional<RawFile> f = RawFile::Open(path);
  if (!f) return std::nullopt;
  std::vector<R> records(f->size() / sizeof(R));
  if (!records.empty()) f->Read(records.data(), records.size() * sizeof(R));
  return records;
}

// Writes the records in order, replacing the file atomically; throws DataError(IOError).
void WriteBytesAtomic(const std::filesystem::path& path, std::string_view bytes);

template <class R>
void WriteRecords(const std::filesystem::path& path, const R* records, size_t count) {
  WriteBytesAtomic(path,
                   std::string_view(reinterpret_cast<const char*>(records), count * sizeof(R)));
}

template <class R>
void WriteRecords(const std::filesystem::path& path, const std::vector<R>& records) {
  WriteRecords(path, records.data(), records.size());
}

}  // namespace tabloria
