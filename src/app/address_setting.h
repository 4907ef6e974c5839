// Web addresses of the maker's services as settings: an environment variable wins, else a
// "key=" line of a small text file under the base folder. No address is built into the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tabloria {

// env_value when given and not blank, else the trimmed value of the first "key=" line of file;
// "" when neither says one (a missing file says nothing).
std::string ReadAddressSetting(const std::filesystem::path& file, std::string_view key,
                               const std::optional<std::string>& env_value);

}  // namespace tabloria
