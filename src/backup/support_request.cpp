/*
 * Turns a support request into one JSON POST and answers with the message to show.
 * PostSupportRequest checks the address first, then the required fields, and builds the body
 * before it opens a curl handle. Transport errors and HTTP refusals both end in the same failure
 * message, while the log tells them apart.
 */
#include "backup/support_request.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/curl_library.h"
#include "common/log.h"
#include "common/service_address.h"
#include "common/text.h"

namespace tabloria {
namespace {

// Swallows the reply body. Without a callback libcurl would write it to stdout, and returning less
// than size * count would abort the transfer with a write error.
size_t Discard(char*, size_t size, size_t count, void*) {
  return size * count;
}

}  // namespace

std::string ReadSupportAddress(const std::filesystem::path& home,
                               const std::optional<std::string>& env_value) {
  return ReadAddressSetting(home / kSupportConfigName, "url", env_value);
}

std::string SupportRequestProblem(const SupportRequest& r) {
  // The institution code is not required; a name of blanks counts as missing because each field is
  // trimmed before the test.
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
  // dump() throws on text that is not valid UTF-8.
  return body.dump();
}

std::string PostSupportRequest(const std::string& url, const SupportRequest& request,
                               std::string_view version) {
  if (Trim(url).empty()) return kMsgSupportNoAddress;
  if (!IsAllowedServiceAddress(url)) {
    Log("TfrmSupport", "Send", "refused address without TLS: " + std::string(AddressHost(url)));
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
  // With redirects off, a 302 comes back as the final status and counts as failure below.
  Curl().curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave TLS
  Curl().curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  Curl().curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  Curl().curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only this pointer, so body has to outlive curl_easy_perform.
  Curl().curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  Curl().curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  Curl().curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  const CURLcode rc = Curl().curl_easy_perform(curl);
  long status = 0;
  Curl().curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // The handle refers to the header list during the transfer, so the list is freed only
  // afterwards.
  Curl().curl_slist_free_all(headers);
  Curl().curl_easy_cleanup(curl);
  const std::string host(AddressHost(url));
  if (rc != CURLE_OK) {
    Log("TfrmSupport", "Send", host + ": " + Curl().curl_easy_strerror(rc));
    return kMsgSupportFailed;
  }
  Log("TfrmSupport", "Send", host + ": HTTP " + std::to_string(status));
  // An HTTP error such as 500 still gives CURLE_OK, so the status decides here.
  return status >= 200 && status < 300 ? kMsgSupportSent : kMsgSupportFailed;
}

}  // namespace tabloria
