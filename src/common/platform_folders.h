// The platform's per-user data folder and its folders of installed programs: where a program may
// keep files of its own when it is not run from a folder of its own.
#pragma once

#include <filesystem>
#include <optional>

namespace tabloria::platform {

// The folder for a user's program data: %LOCALAPPDATA% on Windows, else $XDG_DATA_HOME, else
// ~/.local/share; nullopt when the environment names none of them.
std::optional<std::filesystem::path> UserDataFolder();

// True for a folder under the system's program folders (/usr, /bin, /sbin; on Windows Program
// Files). The package manager owns these: a program writes nothing there, even when an
// administrator runs it and could.
bool IsSystemProgramFolder(const std::filesystem::path& folder);

}  // namespace tabloria::platform
