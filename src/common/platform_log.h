// The parts of the platform layer the logger needs: a shared, write-through append file and the
// calling thread's identifier.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace tabloria::platform {

// A file opened for appending; every write reaches the disk before Write returns, and other
// processes may read and write the file meanwhile. Owned by one thread at a time.
class AppendFile {
 public:
  // Opens path, creating it when missing. On failure returns nullptr and sets error to the
  // system's error number.
  static std::unique_ptr<AppendFile> Open(const std::filesystem::path& path, int& error);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Appends all bytes; false with error set when the system refuses.
  bool Write(std::string_view bytes, int& error);
  // Current size of the file in bytes.
  uint64_t Size() const;

 private:
  explicit AppendFile(intptr_t handle) : handle_(handle) {}
  intptr_t handle_;
};

// Identifier of the calling thread as the system numbers threads.
uint32_t CurrentThreadId();

}  // namespace tabloria::platform
