// Where the data lives: the base folder K and the folders and files derived from it.
#pragma once

#include <filesystem>
#include <optional>

namespace tabloria {

struct Folders {
  std::filesystem::path Home;         // K
  std::filesystem::path DataRoot;     // K/Tabloria
  std::filesystem::path SiblingRoot;  // K/Velmorat
  std::filesystem::path GlobalFile;   // K/global.prg

  // Folders under an explicit base folder.
  static Folders Under(const std::filesystem::path& home);

  // The base folder: the given option, else $KOVRIN_HOME, else $XDG_DATA_HOME/kovrin, else
  // ~/.local/share/kovrin (on Windows %LOCALAPPDATA%\kovrin).
  static Folders Resolve(const std::optional<std::filesystem::path>& option);

  // Creates K and DataRoot when they are missing; throws filesystem_error on failure.
  void CreateMissing() const;
};

}  // namespace tabloria
