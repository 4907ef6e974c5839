// The whole check of a program finds what an opening lets pass: references to records that do
// not exist, flags and limits outside their meaning, text length bytes above their field.
#include "data/program_checks.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/school_builder.h"

namespace tabloria {
namespace {

// One way to damage a sound school. The name becomes part of the test's name, make does the damage
// in memory, and expected is compared with the start of each reported text.
struct Fault {
  const char* name;
  std::function<void(testing::SchoolBuilder&)> make;
  const char* expected;  // the start of the problem's text
};

// GoogleTest prints the parameter of a failing case through this operator. Without it the output
// would be the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Fault& f) {
  return os << f.name;
}

// Every case starts from a fresh school that passes the check, so a reported problem comes from
// the damage done by that case. The faults address records by position, which ties them to the
// order of the calls in SetUp.
class ProgramChecksTest : public ::testing::TestWithParam<Fault> {
 protected:
  // One lesson with two groups, a student seated in the first, a teacher.
  void SetUp() override {
    // The order matters: the class number is needed for the student, the lesson and the student
    // for the choice, and the lesson and the teacher for the group.
    lesson = s.Lesson(2);
    clss = s.Class(2);
    student = s.Student(clss);
    teacher = s.Teacher();
    s.Choose(student, lesson);
    group = s.Group(lesson, teacher);
    s.Group(lesson);
    // The seat is entered in the group and in the lesson. StCount must match the one student
    // entered, and the two sides must name each other's numbers.
    s.G(group).St[1] = student;
    s.G(group).StCount = 1;
    s.L(lesson).PN[student] = group;
  }
  testing::SchoolBuilder s;
  int lesson = 0, clss = 0, student = 0, teacher = 0, group = 0;
};

// Backs up the fault cases: if the untouched school already had problems, a match there would
// prove little. Each problem is reported with its text, so a failure shows what is wrong.
TEST_F(ProgramChecksTest, SoundSchoolHasNoProblems) {
  for (const Problem& p : CheckProgram(s.io)) ADD_FAILURE() << p.Text();
}

// One fault can break several rules at once, so the test asks for one matching text among all of
// them, not for an exact list. Calling rfind with position 0 tests only the start of the text,
// which lets expected leave out the tail of a message.
TEST_P(ProgramChecksTest, FindsTheFault) {
  GetParam().make(s);
  std::vector<std::string> texts;
  for (const Problem& p : CheckProgram(s.io)) texts.push_back(p.Text());
  ASSERT_FALSE(texts.empty());
  bool found = false;
  for (const std::string& t : texts) found |= t.rfind(GetParam().expected, 0) == 0;
  EXPECT_TRUE(found) << ::testing::PrintToString(texts);
}

// The record number in a text counts from 1, so items[1] is reported as "kayıt 2". INT_MAX and
// INT_MIN check that the extreme values are reported like any other value out of range. The length
// cases change only the length byte and leave the characters alone: 200 is reported against a
// field of 30. Names may hold only letters, digits and underscores, because GoogleTest builds test
// names from them.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramChecksTest,
    ::testing::Values(
        Fault{"LessonNamesMissingGroupInTL", [](auto& s) { s.io.Lessons.items[0].TL[1] = 77; },
              "lesson.tbr: kayıt 1: alan TL[1]: grup 77 yok"},
        Fault{"LessonSeatsStudentInMissingGroup", [](auto& s) { s.io.Lessons.items[0].PN[1] = 78; },
              "lesson.tbr: kayıt 1: alan PN[1]: grup 78 yok"},
        Fault{"LessonSeatsMissingStudent", [](auto& s) { s.io.Lessons.items[0].PN[99] = 1; },
              "lesson.tbr: kayıt 1: alan PN[99]: öğrenci 99 yok"},
        Fault{"GroupListsMissingStudent", [](auto& s) { s.io.Groups.items[0].St[1] = 999; },
              "common.tbr: kayıt 1: alan St[1]: öğrenci 999 yok"},
        Fault{"GroupOfMissingLesson", [](auto& s) { s.io.Groups.items[1].Lesson = 55; },
              "common.tbr: kayıt 2: alan Lesson: ders 55 yok"},
        Fault{"GroupOfMissingRoom", [](auto& s) { s.io.Groups.items[1].Room = 9; },
              "common.tbr: kayıt 2: alan Room: derslik 9 yok"},
        Fault{"StudentOfMissingClass", [](auto& s) { s.io.Students.items[0].Clss = 42; },
              "student.tbr: kayıt 1: alan Clss: sınıf 42 yok"},
        Fault{"TeacherHourOfMissingGroup", [](auto& s) { s.io.Teachers.items[0].TB[3] = 88; },
              "teacher.tbr: kayıt 1: alan TB[3]: grup 88 yok"},
        Fault{"LessonGXHuge", [](auto& s) { s.io.Lessons.items[0].GX = INT_MAX; },
              "lesson.tbr: kayıt 1: alan GX: değer 2147483647, 0..1 aralığının dışında"},
        Fault{"GroupMaxLowest", [](auto& s) { s.io.Table.GroupMax = INT_MIN; },
              "table.tbr: kayıt 1: alan GroupMax: değer -2147483648"},
        Fault{"StudentNameLengthAboveField",
              [](auto& s) { s.io.Students.items[0].Student.len = 200; },
              "student.tbr: kayıt 1: alan Student: uzunluk baytı 200, alanın sığası 30 değerinden "
              "büyük"},
        Fault{"PeriodTimeLengthAboveField", [](auto& s) { s.io.Table.PeriodTime[60].len = 13; },
              "table.tbr: kayıt 1: alan PeriodTime[60]: uzunluk baytı 13"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabloria
