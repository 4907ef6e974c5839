/*
 * Both statics sit inside functions, so concurrent first callers wait until curl_global_init has
 * returned.
 */
#include "common/curl_library.h"

namespace tabloria {

const CurlApi& Curl() {
  static const CurlApi& api = []() -> const CurlApi& {
    static const CurlApi loaded;
    loaded.curl_global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
  }();
  return api;
}

}  // namespace tabloria
