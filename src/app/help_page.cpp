/*
 * Turns the configured site address into the help page's: a refused address gives an empty string,
 * and trailing slashes are trimmed so that exactly one precedes the path.
 */
#include "app/help_page.h"

#include "common/service_address.h"

namespace tabloria {

std::string HelpPageAddress(const std::filesystem::path& home,
                            const std::optional<std::string>& env_value) {
  std::string site = ReadAddressSetting(home / kSupportConfigName, "help", env_value);
  if (!IsAllowedServiceAddress(site)) return {};
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/" + kHelpPagePath;
}

}  // namespace tabloria
