// libcurl, loaded the first time a request goes out: the command line and the desktop pay for
// loading it (and its TLS and Kerberos libraries) only when they talk to a server.
#pragma once

#include <curl/curl.h>

#include "common/platform_library.h"

namespace tabloria {

// clang-format off
#define TABLORIA_CURL_FUNCTIONS(X) \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform) \
  X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_slist_append) \
  X(curl_slist_free_all)
// clang-format on

TABLORIA_LIBRARY_API(CurlApi, "libcurl.so.4", TABLORIA_CURL_FUNCTIONS);

// The functions, with the library loaded and curl_global_init called on the first call
// (thread-safe). Throws std::runtime_error naming the library when it cannot be loaded.
const CurlApi& Curl();

}  // namespace tabloria
