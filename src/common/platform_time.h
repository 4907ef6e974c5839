// Local calendar time of the machine, the same call on Linux and Windows.
#pragma once

#include <ctime>

namespace tabloria::platform {

// The broken-down local time of t (time zone and daylight saving of the machine).
std::tm LocalTime(std::time_t t);

}  // namespace tabloria::platform
