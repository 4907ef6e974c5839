/*
 * Dates become day counts and back by way of sys_days, so chrono's calendar settles month lengths
 * and leap years.
 */
#include "common/dates.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "common/platform_time.h"

namespace tabloria {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Day 0 of the count: 1900-01-01 gives 2, and earlier dates give negative numbers.
constexpr sys_days kEpoch = sys_days(year_month_day(year(1899), month(12), day(30)));

}  // namespace

Date Today() {
  const std::time_t now = std::time(nullptr);
  const std::tm tm = platform::LocalTime(now);
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

double ToDateTime(const Date& d) {
  const sys_days days = sys_days(year_month_day(year(d.year), month(d.month), day(d.day)));
  return static_cast<double>((days - kEpoch).count());
}

Date FromDateTime(double dt) {
  // Drops the time of day: 2.75 becomes 2, which is 1900-01-01.
  const auto whole = static_cast<long>(std::floor(dt));
  const year_month_day ymd(kEpoch + std::chrono::days(whole));
  return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace tabloria
