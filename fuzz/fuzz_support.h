// Shared pieces of the fuzz targets: a cursor over the input bytes, a scratch folder that each
// run starts empty, folder snapshots for "nothing was written" checks, and the way a broken
// invariant is reported (abort, so that libFuzzer and the replay test both see a crash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace tabloria::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Takes values from the front of the input; once it is used up every value reads as zero, so a
// short input is still a complete test case.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), left_(size) {}

  bool empty() const { return left_ == 0; }
  size_t left() const { return left_; }
  uint8_t Byte() {
    if (left_ == 0) return 0;
    --left_;
    return *p_++;
  }
  uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }
  std::string Bytes(size_t n) {
    n = n < left_ ? n : left_;
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    left_ -= n;
    return s;
  }
  std::string Rest() { return Bytes(left_); }
  // Bytes up to (not including) the next stop byte, or the rest.
  std::string Until(char stop) {
    const void* hit = left_ ? std::memchr(p_, stop, left_) : nullptr;
    if (hit == nullptr) return Rest();
    std::string s = Bytes(static_cast<const uint8_t*>(hit) - p_);
    Byte();
    return s;
  }

 private:
  const uint8_t* p_;
  size_t left_;
};

// One folder per process under the temporary folder (tmpfs when TMPDIR points there), emptied at
// the start of every run.
inline std::filesystem::path FreshScratch(const char* target) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("tabloria-fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  return root;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every regular file under root (relative path -> content) and every folder (-> "<dir>").
using Snapshot = std::map<std::string, std::string>;
inline Snapshot TakeSnapshot(const std::filesystem::path& root) {
  Snapshot s;
  const size_t prefix = root.string().size() + 1;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = e.path().string().substr(prefix);
    s[rel] = e.is_directory() ? std::string("<dir>") : ReadFile(e.path());
  }
  return s;
}

// The first difference of two snapshots, or "" when they are equal.
inline std::string Difference(const Snapshot& before, const Snapshot& after) {
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it == after.end()) return name + " disappeared";
    if (it->second != bytes) return name + " changed";
  }
  for (const auto& [name, bytes] : after) {
    if (before.count(name) == 0) return name + " appeared";
  }
  return {};
}

}  // namespace tabloria::fuzz
