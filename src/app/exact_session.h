// "Kesin Çözüm" as both front ends run it: the exact placement on the preparation session's
// engine, with the teacher availability read again first, and the lines of its report: the
// counters with the proven bound beside "Yerleşen", whether the timetable is the best possible,
// and the groups and teachers that cannot all be placed together.
#pragma once

#include <string>
#include <vector>

#include "app/preparation_session.h"
#include "engine/exact_placement.h"

namespace tabloria {

inline constexpr const char* kExactBest = "Bu çizelge olabilecek en iyi çizelgedir.";
// The timetable in place breaks a rule the search keeps (a seat or room given by hand, a group
// above its size bound): the bound counts timetables that keep every rule.
inline constexpr const char* kExactRuleBroken =
    "Çizelgede kurallara uymayan bir yerleşim var; sınır, kurallara uyan çizelgeler içindir.";
inline constexpr const char* kExactUnproven =
    "Süre doldu: daha fazla grubun yerleşip yerleşemeyeceği kanıtlanamadı.";

// Runs the exact placement, after Otomat when nothing is placed yet; the caller saves when the
// result says the timetable was written or Otomat placed groups (placed_before is then Otomat's).
ExactResult RunExactPlacement(PreparationSession& session, const ExactOptions& options);

// "Toplam", "Yerleşen" with "en fazla N grup yerleşebilir", "Kalan", then the verdict and the
// conflicting groups and teachers.
std::vector<std::string> ExactReportLines(const TIOObj& io, const ExactResult& r);

}  // namespace tabloria
