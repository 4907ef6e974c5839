// A fresh temporary folder per test, removed with its contents afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace tabloria::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole content of a file ("" when it is missing).
std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

// Byte content of every file below root, keyed by relative path.
std::string SnapshotTree(const std::filesystem::path& root);

}  // namespace tabloria::testing
