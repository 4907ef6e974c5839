/*
 * Looks a setting up in the environment value first, then in the file, and returns it trimmed.
 */
#include "app/address_setting.h"

#include <fstream>

#include "common/text.h"

namespace tabloria {

std::string ReadAddressSetting(const std::filesystem::path& file, std::string_view key,
                               const std::optional<std::string>& env_value) {
  if (env_value && !Trim(*env_value).empty()) return std::string(Trim(*env_value));
  const std::string prefix = std::string(key) + "=";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view l = Trim(line);
    // The first matching line ends the search, even when nothing follows its equals sign.
    if (l.substr(0, prefix.size()) == prefix) return std::string(Trim(l.substr(prefix.size())));
  }
  return {};
}

}  // namespace tabloria
