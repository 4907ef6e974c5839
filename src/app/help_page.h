// The maker's training-video page that F1 and "Yardım" of the lessons screen open: the maker's
// site address is a setting ("help=" in K/tabloria-support.conf or $TABLORIA_HELP_URL), the page
// is its path "egitim-videolari".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tabloria {

inline constexpr const char* kHelpUrlVariable = "TABLORIA_HELP_URL";
inline constexpr const char* kHelpPagePath = "egitim-videolari";
inline constexpr const char* kMsgHelpNoAddress = "Eğitim videoları sayfasının adresi ayarlanmamış.";

// The page's address under the configured site; "" when no site is set or its address is not
// https (http only to this machine), so nothing but a web page is ever opened.
std::string HelpPageAddress(const std::filesystem::path& home,
                            const std::optional<std::string>& env_value);

}  // namespace tabloria
