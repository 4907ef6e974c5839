// The choices of opened lessons that sit in no group of the lesson.
#include "data/unplaced_choices.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"

namespace tabloria::testing {
namespace {

TEST(UnplacedChoices, OneRowPerOpenedLessonTheStudentSitsInNoGroupOf) {
  SchoolBuilder b;
  const int s = b.Student(b.Class(6)), seated = b.Student(b.Class(6));
  const int a = b.Lesson(2), c = b.Lesson(2), closed = b.Lesson(2);
  for (int l : {a, closed, c}) b.Choose(s, l), b.Choose(seated, l);
  const int ga = b.Group(a);
  b.Group(c);
  b.L(a).PN[seated] = ga;  // seated in a's group, not in c's
  EXPECT_EQ(UnplacedChoices(b.io), (std::vector<UnplacedChoice>{{s, a}, {s, c}, {seated, c}}));
}

}  // namespace
}  // namespace tabloria::testing
