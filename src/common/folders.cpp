/*
 * Picks the base folder and derives the other paths from it; only CreateMissing touches the disk
 * to create anything.
 */
#include "common/folders.h"

#include <cstdlib>

#include "common/platform_folders.h"
#include "common/private_folder.h"

namespace fs = std::filesystem;

namespace tabloria {

Folders Folders::Under(const fs::path& home) {
  Folders f;
  // Made absolute at once, so a later change of working directory does not move the data.
  f.Home = fs::absolute(home).lexically_normal();
  f.DataRoot = f.Home / "Tabloria";
  f.SiblingRoot = f.Home / "Velmorat";
  f.GlobalFile = f.Home / "global.prg";
  return f;
}

Folders Folders::Resolve(const std::optional<fs::path>& option) {
  if (option && !option->empty()) return Under(*option);
  if (const char* k = std::getenv("KOVRIN_HOME"); k != nullptr && *k != '\0') return Under(k);
  if (auto user = platform::UserDataFolder()) return Under(*user / "kovrin");
  return Under(fs::current_path() / "kovrin");
}

void Folders::CreateMissing() const {
  // Home goes first, or create_directories would make it as an ordinary parent, bypassing
  // CreatePrivateFolder.
  CreatePrivateFolder(Home);
  fs::create_directories(DataRoot);
}

}  // namespace tabloria
