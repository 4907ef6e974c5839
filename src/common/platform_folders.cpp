/*
 * Looks up the per-user data folder from environment variables and tells whether a folder lies
 * under the system's program folders. The comparison works on the path text alone, so symbolic
 * links are not followed.
 */
#include "common/platform_folders.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

namespace fs = std::filesystem;

namespace tabloria::platform {
namespace {

std::optional<fs::path> EnvPath(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset, so the next candidate is tried.
  if (v == nullptr || *v == '\0') return std::nullopt;
  return fs::path(v);
}

#ifdef _WIN32
fs::path::string_type Folded(const fs::path& p) {
  fs::path::string_type s = p.lexically_normal().native();
  std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return std::towlower(c); });
  return s;
}
#else
fs::path::string_type Folded(const fs::path& p) {
  return p.lexically_normal().native();
}
#endif

// Whether folder is root or lies below it, element by element (so /usrx is not under /usr).
bool IsUnder(const fs::path& folder, const fs::path& root) {
  // Against /usr, /usr/bin gives bin and /usr itself gives a dot, both accepted; /usrx gives
  // ../usrx and is refused. An empty result means that the paths have no common root, such as two
  // Windows drives.
  const fs::path rel = fs::path(Folded(folder)).lexically_relative(fs::path(Folded(root)));
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::optional<fs::path> UserDataFolder() {
#ifdef _WIN32
  if (auto local = EnvPath("LOCALAPPDATA")) return local;
#endif
  if (auto xdg = EnvPath("XDG_DATA_HOME")) return xdg;
  if (auto home = EnvPath("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

bool IsSystemProgramFolder(const fs::path& folder) {
  if (!folder.is_absolute()) return false;
#ifdef _WIN32
  for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
    if (auto root = EnvPath(name); root && IsUnder(folder, *root)) return true;
  }
  return false;
#else
  return IsUnder(folder, "/usr") || IsUnder(folder, "/bin") || IsUnder(folder, "/sbin");
#endif
}

}  // namespace tabloria::platform
