/*
 * Finds a service address in the settings and decides whether it may be used. ReadAddressSetting
 * returns the text unjudged; IsAllowedServiceAddress tests its scheme and the host that
 * AddressHost cuts out, an empty host meaning refusal.
 */
#include "common/service_address.h"

#include <fstream>

#include "common/text.h"

namespace tabloria {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string ReadAddressSetting(const std::filesystem::path& file, std::string_view key,
                               const std::optional<std::string>& env_value) {
  if (env_value && !Trim(*env_value).empty()) return std::string(Trim(*env_value));
  const std::string prefix = std::string(key) + "=";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view l = Trim(line);
    // The first matching line ends the search even when nothing follows the equals sign, and a
    // blank between key and sign prevents a match.
    if (l.substr(0, prefix.size()) == prefix) return std::string(Trim(l.substr(prefix.size())));
  }
  return {};
}

std::string_view AddressHost(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string_view::npos) return {};  // no credentials in the address
  // The colons inside the brackets are not a port separator, so the cut comes after the bracket.
  // Without a closing bracket, npos + 1 wraps to 0 and the host is empty.
  if (StartsWith(rest, "[")) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

bool IsAllowedServiceAddress(std::string_view url) {
  const std::string_view host = AddressHost(url);
  if (host.empty()) return false;
  if (StartsWith(url, "https://")) return true;
  return StartsWith(url, "http://") &&
         (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

}  // namespace tabloria
