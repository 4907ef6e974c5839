/*
 * Sends a support request as a JSON POST and turns the outcome into a message for the user.
 * PostSupportRequest checks the address first, then the form's contents, and opens a connection
 * only when both pass. The response body is thrown away, so success rests on the HTTP status
 * alone. HostOf serves both the address check and the log lines, which name the host but not the
 * path or query.
 */
#include "app/support_request.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/address_setting.h"
#include "common/curl_library.h"
#include "common/log.h"
#include "common/text.h"

namespace tabloria {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The host part of scheme://host[:port][/...], without port.
std::string_view HostOf(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string_view::npos) return {};  // no credentials in the address
  // The colons inside an IPv6 literal do not start a port, so [::1]:8080 is cut after the bracket.
  // Without a closing bracket npos + 1 wraps to 0 and the host comes out empty.
  if (StartsWith(rest, "[")) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

// libcurl takes a smaller return value as a write error, and without a callback it would print the
// body to standard output.
size_t Discard(char*, size_t size, size_t count, void*) {
  return size * count;
}

}  // namespace

std::string ReadSupportAddress(const std::filesystem::path& home,
                               const std::optional<std::string>& env_value) {
  return ReadAddressSetting(home / kSupportConfigName, "url", env_value);
}

bool IsAllowedSupportAddress(std::string_view url) {
  const std::string_view host = HostOf(url);
  if (host.empty()) return false;
  if (StartsWith(url, "https://")) return true;
  // Plain http is accepted for this machine only; the whole host is compared, so localhost.example
  // is refused.
  return StartsWith(url, "http://") &&
         (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

std::string SupportRequestProblem(const SupportRequest& r) {
  // The institution code is sent too but may stay empty.
  if (Trim(r.name).empty() || Trim(r.phone).empty() || Trim(r.text).empty()) {
    return kMsgSupportIncomplete;
  }
  return {};
}

std::string SupportRequestJson(const SupportRequest& r, std::string_view version) {
  const nlohmann::json body = {
      {"ad_soyad", std::string(Trim(r.name))},   {"telefon", std::string(Trim(r.phone))},
      {"kurum_kodu", std::string(Trim(r.code))}, {"talep", Utf8Left(Trim(r.text), kSupportTextMax)},
      {"surum", std::string(version)},
  };
  return body.dump();
}

std::string PostSupportRequest(const std::string& url, const SupportRequest& request,
                               std::string_view version) {
  if (Trim(url).empty()) return kMsgSupportNoAddress;
  if (!IsAllowedSupportAddress(url)) {
    Log("TfrmSupport", "Send", "refused address without TLS: " + std::string(HostOf(url)));
    return kMsgSupportUnsafeAddress;
  }
  if (std::string problem = SupportRequestProblem(request); !problem.empty()) return problem;
  const std::string body = SupportRequestJson(request, version);
  CURL* curl = Curl().curl_easy_init();
  if (curl == nullptr) return kMsgSupportFailed;
  curl_slist* headers =
      Curl().curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
  Curl().curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  Curl().curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave TLS
  Curl().curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  Curl().curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  Curl().curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only the pointer, so body must live until curl_easy_perform returns; the header
  // list must too.
  Curl().curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  Curl().curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  Curl().curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  const CURLcode rc = Curl().curl_easy_perform(curl);
  long status = 0;
  Curl().curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  Curl().curl_slist_free_all(headers);
  Curl().curl_easy_cleanup(curl);
  const std::string host(HostOf(url));
  if (rc != CURLE_OK) {
    Log("TfrmSupport", "Send", host + ": " + Curl().curl_easy_strerror(rc));
    return kMsgSupportFailed;
  }
  Log("TfrmSupport", "Send", host + ": HTTP " + std::to_string(status));
  // Redirects are not followed, so a 302 counts as a failure.
  return status >= 200 && status < 300 ? kMsgSupportSent : kMsgSupportFailed;
}

}  // namespace tabloria
