#include "data/lesson_limits.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"

namespace tabloria::testing {
namespace {

struct LimitCase {
  const char *most, *least, *teachers;
  std::optional<LessonLimits> read;
};

class ReadLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ReadLimits, WholeNumbersOnlyAndAMinusOnlyForTheTeacherCount) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(ReadLessonLimits(c.most, c.least, c.teachers), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLimits,
    ::testing::Values(LimitCase{"", "", "", LessonLimits{0, 0, 0}},
                      LimitCase{"30", "10", "2", LessonLimits{30, 10, 2}},
                      LimitCase{"", "", "-1", LessonLimits{0, 0, -1}},
                      LimitCase{"-5", "", "", std::nullopt}, LimitCase{"", "-5", "", std::nullopt},
                      LimitCase{"", "", "-", std::nullopt}, LimitCase{"", "", "--1", std::nullopt},
                      LimitCase{"1-", "", "", std::nullopt}, LimitCase{"2a", "", "", std::nullopt},
                      LimitCase{"99999999999", "", "", std::nullopt}));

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
  EXPECT_EQ(LimitsOfLesson(b.io, 999), LessonLimits{});
}

}  // namespace
}  // namespace tabloria::testing
