// Web addresses of the maker's services (the support request, the help page) as settings: an
// environment variable wins, else a "key=" line of K/tabloria-support.conf. No address is built
// into the program, and only an address over TLS (plain HTTP only to this machine) is ever used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tabloria {

inline constexpr const char* kSupportConfigName = "tabloria-support.conf";

// env_value when given and not blank, else the trimmed value of the first "key=" line of file;
// "" when neither says one (a missing file says nothing).
std::string ReadAddressSetting(const std::filesystem::path& file, std::string_view key,
                               const std::optional<std::string>& env_value);

// The host part of scheme://host[:port][/...], without port; "" for an address that names
// credentials or has no scheme.
std::string_view AddressHost(std::string_view url);

// https://host..., or http:// to 127.0.0.1, localhost or [::1].
bool IsAllowedServiceAddress(std::string_view url);

}  // namespace tabloria
