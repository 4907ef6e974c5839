/*
 * Fills a struct of its own through each platform's reentrant call; the two take their arguments
 * in opposite order.
 */
#include "common/platform_time.h"

namespace tabloria::platform {

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return tm;
}

}  // namespace tabloria::platform
