/*
 * Gives tests a throwaway folder and binary file helpers, with SnapshotTree turning a whole tree
 * into one string that can be compared before and after an action.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace tabloria::testing {

TempDir::TempDir() {
  std::random_device rd;
  const fs::path base = fs::temp_directory_path();
  for (int i = 0; i < 100; ++i) {
    fs::path p = base / ("tabloria-test-" + std::to_string(rd()));
    // False means the folder already exists, so another number is drawn instead of sharing it.
    if (fs::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Removing entries needs the folder's write bit, so owner rights return first; the error_code
  // overloads keep filesystem errors from throwing here.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string ReadFileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string SnapshotTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(e.path(), root).generic_string();
    files[rel] = e.is_regular_file() ? ReadFileBytes(e.path()) : std::string("<dir>");
  }
  std::string out;
  // Map order makes the result independent of directory iteration order. A file "a" holding "hi"
  // adds "a\n2\nhi".
  for (const auto& [name, bytes] : files)
    out += name + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
  return out;
}

}  // namespace tabloria::testing
