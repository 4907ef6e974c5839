// Removal of a whole folder tree, failures logged rather than raised.
#pragma once

#include <filesystem>

namespace tabloria {

// Deletes every file (clearing read-only first) and subfolder of folder, then the folder itself
// unless it is the root of a drive. Failures are logged with Log("Functions", "DelTree", ...).
void DelTree(const std::filesystem::path& folder);

}  // namespace tabloria
