// The support request: who asks (name, telephone, institution code) and what, sent as one JSON
// object to the maker's service. The address is configured (common/service_address.h), never built
// in, and must be HTTPS (plain HTTP only to this machine), so a request never travels unprotected.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tabloria {

inline constexpr const char* kSupportUrlVariable = "TABLORIA_SUPPORT_URL";
inline constexpr size_t kSupportTextMax = 2000;  // characters of the request text

inline constexpr const char* kMsgSupportNoAddress =
    "Destek talebi adresi ayarlanmamış. Talebinizi İletişim ekranındaki bilgilerle "
    "iletebilirsiniz.";
inline constexpr const char* kMsgSupportUnsafeAddress =
    "Destek talebi adresi güvenli değil; talep gönderilmedi.";
inline constexpr const char* kMsgSupportIncomplete = "Adınızı, telefonunuzu ve talebinizi yazınız.";
inline constexpr const char* kMsgSupportSent = "Destek talebiniz gönderildi.";
inline constexpr const char* kMsgSupportFailed = "Destek talebi gönderilemedi.";

struct SupportRequest {
  std::string name;
  std::string phone;
  std::string code;  // the institution code
  std::string text;
};

// The address: env_value (the environment variable) when given and not blank, else the "url="
// line of K/tabloria-support.conf; "" when neither says one.
std::string ReadSupportAddress(const std::filesystem::path& home,
                               const std::optional<std::string>& env_value);

// "" when the request may be sent, else the message to show.
std::string SupportRequestProblem(const SupportRequest& request);

// The JSON body: {"ad_soyad","telefon","kurum_kodu","talep","surum"}, texts trimmed, the request
// text cut to kSupportTextMax characters.
std::string SupportRequestJson(const SupportRequest& request, std::string_view version);

// Posts the request and returns the message to show: kMsgSupportSent on a 2xx reply. Checks the
// address and the request first. Logs the address's outcome, never the request's content.
std::string PostSupportRequest(const std::string& url, const SupportRequest& request,
                               std::string_view version);

}  // namespace tabloria
