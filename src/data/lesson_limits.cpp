/*
 * Copies a lesson's three limits out of its record and back, and turns typed texts into limits
 * without touching any lesson, so a refused entry leaves the stored values as they were.
 */
#include "data/lesson_limits.h"

#include <stdexcept>

#include "common/text.h"

namespace tabloria {
namespace {

// A whole number typed into a limit box: digits, with one leading minus where allowed.
std::optional<int> ReadWhole(std::string_view text, bool may_be_negative) {
  if (text.empty()) return 0;
  const std::string_view digits = text.front() == '-' && may_be_negative ? text.substr(1) : text;
  if (!IsDigits(digits)) return std::nullopt;
  try {
    // The whole text is converted, not digits, so the minus survives: "-3" passes the digit check
    // as "3" and comes back as -3.
    return TextToInt(text);
  } catch (const std::invalid_argument&) {
    return std::nullopt;  // beyond 32 bits
  }
}

}  // namespace

LessonLimits LimitsOfLesson(const TIOObj& io, int lesson) {
  const LessonType* l = io.Lessons.Find(lesson);
  if (l == nullptr) return {};
  return {l->gr_mx, l->gr_mn, l->te_mx};
}

void SetLessonLimits(TIOObj& io, int lesson, const LessonLimits& limits) {
  LessonType* l = io.Lessons.Find(lesson);
  if (l == nullptr) return;
  l->gr_mx = limits.most;
  l->gr_mn = limits.least;
  l->te_mx = limits.teachers;
}

std::optional<LessonLimits> ReadLessonLimits(std::string_view most, std::string_view least,
                                             std::string_view teachers) {
  const std::optional<int> mx = ReadWhole(most, false);
  const std::optional<int> mn = ReadWhole(least, false);
  const std::optional<int> te = ReadWhole(teachers, true);
  if (!mx || !mn || !te) return std::nullopt;
  // No lower bound is tested here because ReadWhole has already refused a minus for both student
  // counts.
  if (*mx > kMaxLessonGroupSize || *mn > kMaxLessonGroupSize) return std::nullopt;
  return LessonLimits{*mx, *mn, *te};
}

}  // namespace tabloria
