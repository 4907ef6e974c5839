// "Kesin Çözüm" as both front ends run it: the exact placement on the preparation session's
// tables, with the teacher availability read again first, run beside the caller so that the
// caller's pump keeps running and "Durdur" or Ctrl-C ends it; and the lines of its report: the
// counters with the proven bound beside "Yerleşen", the students left without a seat with the
// fewest any timetable leaves, whether the timetable is the best possible, and what keeps more
// groups out (the grid's open cells, or groups that cannot all be placed together and their
// teachers).
#pragma once

#include <string>
#include <vector>

#include "app/preparation_session.h"
#include "engine/exact_result.h"

namespace tabloria {

inline constexpr const char* kExactBest = "Bu çizelge olabilecek en iyi çizelgedir.";
// The group count is proven best, the seats are not.
inline constexpr const char* kExactSeatsUnproven =
    "Daha fazla grup yerleşemez; aynı sayıda grupla daha çok öğrencinin yerleştiği bir çizelge "
    "olup olmadığı kanıtlanamadı.";
// A conflict set every group of which was shown to be needed.
inline constexpr const char* kExactConflictSmallest =
    "Bu gruplardan herhangi biri çıkarılırsa kalanlar birlikte yerleşebilir.";
// The time ran out before every group of the set was tested.
inline constexpr const char* kExactConflictUntested =
    "Süre yetmediği için her grup denenemedi: bu küme gerekenden fazla grup içerebilir.";
// The timetable in place breaks a rule the search keeps (a seat or room given by hand, a group
// above its size bound): the bound counts timetables that keep every rule.
inline constexpr const char* kExactRuleBroken =
    "Çizelgede kurallara uymayan bir yerleşim var; sınır, kurallara uyan çizelgeler içindir.";
inline constexpr const char* kExactUnproven =
    "Süre doldu: daha fazla grubun yerleşip yerleşemeyeceği kanıtlanamadı.";
inline constexpr const char* kExactStopped =
    "Kesin Çözüm durduruldu; o ana kadar bulunan en iyi çizelge yerleştirildi.";

// Runs the exact placement, after Otomat when nothing is placed yet, within options.seconds for
// the whole run (Otomat, solves and conflict search; about a second over at most). The session's
// pump runs every ~15 ms meanwhile; its stop request ("Durdur", Ctrl-C) ends the run within a
// second with the best timetable found so far (result.stopped). The caller saves when the result
// says the timetable was written or groups are placed (placed_before is then Otomat's).
ExactResult RunExactPlacement(PreparationSession& session, const ExactOptions& options);

// "Toplam", "Yerleşen" with "en fazla N grup yerleşebilir", "Kalan", "Yerleşmeyen öğrenci" with
// "en az N" once the group count is proven, then the verdict (best only when the seats are proven
// too) and what
// keeps more groups out: the open cells, the groups that cannot all be placed together, and of
// reasons (the session's UnplacedReasons) the groups that can never reach the least group size,
// which no timetable places and the bound therefore leaves out without naming them.
std::vector<std::string> ExactReportLines(const TIOObj& io, const ExactResult& r,
                                          const std::vector<UnplacedReason>& reasons = {});

}  // namespace tabloria
