// The elapsed-time text the run timers of the preparation screen and its dialogs show.
#pragma once

#include <cstdio>
#include <string>

namespace tabloria {

// Hours, minutes and seconds of a seconds counter as two-digit numbers joined by ":"
// ("00:01:05"); a counter below 0 (a run that has not ticked yet) reads 0.
inline std::string ClockText(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace tabloria
