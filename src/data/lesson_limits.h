// A lesson's own group limits, as the properties dialog shows and stores them: the most and the
// least students per group and how many of its groups may start in one elective hour.
#pragma once

#include <optional>
#include <string_view>

#include "data/io_obj.h"

namespace tabloria {

// The most and the least students per group a lesson may hold: 0 (not set) up to this. One range
// for the properties dialog, which refuses anything above it, and for the program check.
inline constexpr int kMaxLessonGroupSize = kMaxRecords;

struct LessonLimits {
  int most = 0;      // gr_mx, 0 = the general setting
  int least = 0;     // gr_mn, 0 = not set
  int teachers = 0;  // te_mx, 0 = up to 100, negative = no limit
  friend bool operator==(const LessonLimits&, const LessonLimits&) = default;
};

// The limits of the lesson; all 0 for an unknown lesson.
LessonLimits LimitsOfLesson(const TIOObj& io, int lesson);
// Stores the limits into the lesson; an unknown lesson changes nothing.
void SetLessonLimits(TIOObj& io, int lesson, const LessonLimits& limits);

// The three typed texts as limits, the empty text read as 0. Nothing when one of them is not a
// whole number: only the teacher count may carry a minus (the others count students), a student
// count must lie within 0..kMaxLessonGroupSize and the teacher count must fit 32 bits.
std::optional<LessonLimits> ReadLessonLimits(std::string_view most, std::string_view least,
                                             std::string_view teachers);

}  // namespace tabloria
