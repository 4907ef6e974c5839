/*
 * Checks how three typed limits of a lesson become numbers, and that they survive being stored. A
 * table of texts goes through ReadLessonLimits first. The store tests then compare its verdict
 * with CheckFieldValues on the same sizes, and send limits through SetLessonLimits and back out of
 * LimitsOfLesson.
 */
#include "data/lesson_limits.h"

#include <gtest/gtest.h>

#include "data/program_checks.h"
#include "data/school_builder.h"

namespace tabloria::testing {
namespace {

// An empty read means the whole entry is refused: one bad text among the three is enough, and no
// partial limits come back.
struct LimitCase {
  const char *most, *least, *teachers;
  std::optional<LessonLimits> read;
};

class ReadLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ReadLimits, WholeNumbersOnlyAndAMinusOnlyForTheTeacherCount) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(ReadLessonLimits(c.most, c.least, c.teachers), c.read);
}

// Empty text reads as 0. The size 3600 is still accepted and 3601 is not; 99999999999 does not fit
// a 32-bit int and has to be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLimits,
    ::testing::Values(LimitCase{"", "", "", LessonLimits{0, 0, 0}},
                      LimitCase{"30", "10", "2", LessonLimits{30, 10, 2}},
                      LimitCase{"", "", "-1", LessonLimits{0, 0, -1}},
                      LimitCase{"-5", "", "", std::nullopt}, LimitCase{"", "-5", "", std::nullopt},
                      LimitCase{"", "", "-", std::nullopt}, LimitCase{"", "", "--1", std::nullopt},
                      LimitCase{"1-", "", "", std::nullopt}, LimitCase{"2a", "", "", std::nullopt},
                      LimitCase{"99999999999", "", "", std::nullopt},
                      LimitCase{"3600", "3600", "", LessonLimits{3600, 3600, 0}},
                      LimitCase{"3601", "", "", std::nullopt},
                      LimitCase{"", "5000", "", std::nullopt}));

// What the properties dialog stores, the program check accepts, and the other way round.
TEST(LessonLimitsStore, TheDialogAndTheCheckShareOneRange) {
  SchoolBuilder b;
  const int l = b.Lesson(2);
  for (const int size : {0, 1, 249, 3600, 3601, 5000, 1000000}) {
    const std::string typed = std::to_string(size);
    // The teacher text stays empty so that the size alone decides. For 3601 read is false, and the
    // check must then report a problem for the same number in the record.
    const bool read = ReadLessonLimits(typed, typed, "").has_value();
    b.L(l).gr_mx = size;
    b.L(l).gr_mn = size;
    EXPECT_EQ(CheckFieldValues(b.io).empty(), read) << size;
  }
}

TEST(LessonLimitsStore, StoresIntoTheLessonAndIgnoresAnUnknownOne) {
  SchoolBuilder b;
  const int l = b.Lesson(2);
  SetLessonLimits(b.io, l, {25, 12, -1});
  EXPECT_EQ(b.L(l).gr_mx, 25);
  EXPECT_EQ(b.L(l).gr_mn, 12);
  EXPECT_EQ(b.L(l).te_mx, -1);
  EXPECT_EQ(LimitsOfLesson(b.io, l), (LessonLimits{25, 12, -1}));
  const std::string before = b.Snapshot();
  SetLessonLimits(b.io, 999, {1, 1, 1});
  EXPECT_EQ(b.Snapshot(), before);
  // Reading an unknown lesson gives default limits instead of failing.
  EXPECT_EQ(LimitsOfLesson(b.io, 999), LessonLimits{});
}

}  // namespace
}  // namespace tabloria::testing
