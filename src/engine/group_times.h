// Texts of a group's place in the real week, for the teacher screens and the workbook export.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <string>

#include "engine/engine.h"

namespace tabloria {

// Day names of the week map, days 1..7.
inline constexpr const char* kDayNames[7] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                             "Cuma",      "Cumartesi", "Pazar"};

// For a placed group, " <day> <period>.DERS" for every week-map slot, day by day and period by
// period, that holds one of the group's hours; empty for an unplaced group.
std::string GroupTimesText(const TEngine& e, int group);
// "Tamam" for a placed group, else empty.
std::string GroupStatusText(const TEngine& e, int group);

}  // namespace tabloria
