// Reading and writing whole data files of fixed-size records.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/platform.h"
#include "data/data_error.h"
#include "data/school_records.h"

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
  // The whole file mapped copy-on-write (platform::MapCopyOnWrite), or null: then Read it.
  void* MapWhole();

 private:
  RawFile(std::filesystem::path path, void* handle, size_t size);
  std::filesystem::path path_;
  void* handle_;
  size_t size_;
};

// A mapped file the next large allocation of exactly its size takes over (see ReadRecords).
struct LargeTableHandOver {
  void* memory = nullptr;
  size_t bytes = 0;
};
inline thread_local LargeTableHandOver next_large_table;

// Allocator that leaves new elements uninitialised, so that records about to be read from a file
// are not first filled with zeros, and puts large tables into huge pages (a large program holds
// over 100 MB of records) or, when reading one, onto the mapped file.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
  static constexpr size_t kLarge = size_t{256} << 10;

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kLarge) return std::allocator<T>::allocate(n);
    if (next_large_table.memory != nullptr && next_large_table.bytes == bytes) {
      return static_cast<T*>(std::exchange(next_large_table, {}).memory);
    }
    return static_cast<T*>(platform::AllocateLarge(bytes));
  }
  void deallocate(T* p, size_t n) noexcept {
    const size_t bytes = n * sizeof(T);
    if (bytes < kLarge) {
      std::allocator<T>::deallocate(p, n);
    } else {
      platform::FreeLarge(p, bytes);
    }
  }

  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// The records of a list, in list order.
template <class R>
using RecordVector = std::vector<R, DefaultInitAllocator<R>>;

// How many records a file of kind R may hold: the slots of its store's No index.
template <class R>
inline constexpr size_t kFileCapacity = std::is_same_v<R, StudentType> ? kMaxStudents : kMaxRecords;

// All complete records of the file; a trailing partial record is ignored. nullopt = no file. A
// file with more records than its store can hold is refused by its size, before it is read
// (DataError Corruption).
template <class R>
std::optional<RecordVector<R>> ReadRecords(const std::filesystem::path& path) {
  std::optional<RawFile> f = RawFile::Open(path);
  if (!f) return std::nullopt;
  const size_t count = f->size() / sizeof(R);
  if (count > kFileCapacity<R>) {
    throw DataError(ErrorKind::Corruption, path,
                    "dosya " + std::to_string(f->size()) + " bayt: " + std::to_string(count) +
                        " kayıt, listenin alabileceği " + std::to_string(kFileCapacity<R>) +
                        " kayıttan fazla; programı bir yedekten geri alın");
  }
  const size_t bytes = count * sizeof(R);
  // A large file without a partial record is taken as it lies in the system's cache.
  static_assert(std::is_trivially_default_constructible_v<R>, "records are read as they lie");
  if (bytes >= RecordVector<R>::allocator_type::kLarge && bytes == f->size()) {
    if (void* mapped = f->MapWhole()) {
      next_large_table = {mapped, bytes};
      return RecordVector<R>(count);
    }
  }
  RecordVector<R> records(count);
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

template <class R, class A>
void WriteRecords(const std::filesystem::path& path, const std::vector<R, A>& records) {
  WriteRecords(path, records.data(), records.size());
}

}  // namespace tabloria
