// The lists of the incomplete-case screens: students whose load misses their class's hours or
// exceeds a number, and the choices of opened lessons that sit in no group.
#include "data/incomplete_choices.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"

namespace tabloria::testing {
namespace {

// Class clc 4 with a student of load 4 and one of load 2; a student without class of load 6.
class IncompleteTest : public ::testing::Test {
 protected:
  IncompleteTest() {
    const int cls = b.Class(4);
    full = b.Student(cls), half = b.Student(cls), classless = b.Student(0);
    const int l2 = b.Lesson(2), l2b = b.Lesson(2), l2c = b.Lesson(2);
    b.Choose(full, l2), b.Choose(full, l2b);
    b.Choose(half, l2);
    for (int l : {l2, l2b, l2c}) b.Choose(classless, l);
  }
  SchoolBuilder b;
  int full = 0, half = 0, classless = 0;
};

TEST_F(IncompleteTest, EmptyNumberListsLoadsOtherThanTheClassHoursANumberListsLoadsAboveIt) {
  struct Case {
    int over;
    std::vector<int> listed;
  };
  for (const Case& c : {Case{0, {half}}, Case{3, {full}}, Case{1, {full, half}}, Case{4, {}}}) {
    EXPECT_EQ(IncompleteStudents(b.io, c.over), c.listed) << "number " << c.over;
  }
}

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
