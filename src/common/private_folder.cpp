/*
 * Makes missing parents with default access, then the folder itself, and narrows access just when
 * this call created it, so a folder that appeared meanwhile keeps its own.
 */
#include "common/private_folder.h"

namespace fs = std::filesystem;

namespace tabloria {

void CreatePrivateFolder(const fs::path& folder) {
  if (folder.empty() || fs::exists(folder)) return;
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) fs::create_directories(parent);
  if (fs::create_directory(folder)) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  }
}

}  // namespace tabloria
