// The elapsed-time text of the run timers.
#include "app/run_clock.h"

#include <gtest/gtest.h>

namespace tabloria::testing {
namespace {

TEST(RunClockTest, ShowsHoursMinutesAndSecondsAsTwoDigitNumbers) {
  const struct {
    long long seconds;
    const char* text;
  } cases[] = {
      {-1, "00:00:00"},  // a run's counter before its first tick
      {0, "00:00:00"},
      {59, "00:00:59"},
      {61, "00:01:01"},
      {3600, "01:00:00"},
      {3 * 3600 + 25 * 60 + 7, "03:25:07"},
      {100 * 3600, "100:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tabloria::testing
