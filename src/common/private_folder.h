// The folders that hold students' personal data: readable by their owner only.
#pragma once

#include <filesystem>

namespace tabloria {

// Creates folder and any missing parent; a folder this call creates is its owner's alone (0700 on
// POSIX systems; on Windows it inherits the list of the user's own data folder). A folder that
// already exists keeps its access. Throws std::filesystem::filesystem_error.
void CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace tabloria
