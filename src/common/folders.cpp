#include "common/folders.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace tabloria {
namespace {

std::optional<fs::path> EnvPath(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return fs::path(v);
}

}  // namespace

Folders Folders::Under(const fs::path& home) {
  Folders f;
  f.Home = fs::absolute(home).lexically_normal();
  f.DataRoot = f.Home / "Tabloria";
  f.SiblingRoot = f.Home / "Velmorat";
  f.GlobalFile = f.Home / "global.prg";
  return f;
}

Folders Folders::Resolve(const std::optional<fs::path>& option) {
  if (option && !option->empty()) return Under(*option);
  if (auto k = EnvPath("KOVRIN_HOME")) return Under(*k);
#ifdef _WIN32
  if (auto local = EnvPath("LOCALAPPDATA")) return Under(*local / "kovrin");
#endif
  if (auto xdg = EnvPath("XDG_DATA_HOME")) return Under(*xdg / "kovrin");
  if (auto home = EnvPath("HOME")) return Under(*home / ".local" / "share" / "kovrin");
  return Under(fs::current_path() / "kovrin");
}

void Folders::CreateMissing() const {
  fs::create_directories(Home);
  fs::create_directories(DataRoot);
}

}  // namespace tabloria
