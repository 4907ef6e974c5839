/*
 * Checks the read-only questions asked of a loaded program: finding records by name, number or
 * prefix, and adding up hours, groups and students. The fixture fills a small school through the
 * entry functions. The second test then writes groups and timetable cells directly into the
 * tables, so that each total can be worked out by hand.
 */
#include "data/queries.h"

#include <gtest/gtest.h>

#include "data/school_entry.h"
#include "data/store_ops.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

class QueriesTest : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};

  void SetUp() override {
    SaveNewLesson(io, "TARİH+COĞRAFYA", "TC", 2);
    SaveNewLesson(io, "MÜZİK", "MZ", 3);
    SaveNewClass(io, "9A", 6);
    SaveNewStudent(io, "0042", "ECE SU", "9A");
    SaveNewStudent(io, "7", "ECEM", "9A");
    SaveNewTeacher(io, "ALİ CAN", "");
    SaveNewRoom(io, "LAB", "L");
  }
};

TEST_F(QueriesTest, NamesAndLookUps) {
  // The display name ends at the plus sign; a name without one is shown whole.
  const int tarih = LessonNoByName(io, "TARİH+COĞRAFYA");
  EXPECT_EQ(LessonDisplayName(io, tarih), "TARİH");
  EXPECT_EQ(LessonDisplayText("MÜZİK"), "MÜZİK");
  EXPECT_EQ(LessonByPrefix(io, "MÜ"), LessonNoByName(io, "MÜZİK"));
  // An exact look-up tells upper from lower case and answers 0 when nothing matches.
  EXPECT_EQ(LessonNoByName(io, "müzik"), 0);
  EXPECT_EQ(ClassName(io, 0), "");
  EXPECT_EQ(ClassName(io, ClassNoByName(io, "9A")), "9A");
  EXPECT_EQ(TeacherShortName(io, TeacherByPrefix(io, "ALİ")), "A.CAN");
  EXPECT_EQ(RoomName(io, RoomNoByName(io, "LAB")), "LAB");
  EXPECT_EQ(RoomName(io, 99), "");
  // Digits find by exact number, anything else by the beginning of the name.
  EXPECT_EQ(io.Students.Find(StudentByKey(io, "0042"))->Student.get(), "ECE SU");
  // Student numbers are compared as text, so the leading zeros of 0042 count.
  EXPECT_EQ(StudentByKey(io, "42"), 0);
  EXPECT_EQ(io.Students.Find(StudentByKey(io, "ECEM"))->Id.get(), "7");
  EXPECT_EQ(io.Students.Find(StudentByKey(io, "ECE"))->Id.get(), "7");  // list order: 7 first
  // Here the name has to match in full: student 7 is ECEM, and ECE is only its beginning.
  EXPECT_EQ(StudentByNumberAndName(io, "7", "ECE"), 0);
}

TEST_F(QueriesTest, LoadsAndGroupCounts) {
  StudentType* s = io.Students.Find(StudentByKey(io, "7"));
  s->LX = 2;
  s->LN[1] = LessonNoByName(io, "MÜZİK");
  s->LN[2] = 999;  // a lesson that no longer exists is skipped
  // Only MÜZİK counts, with its 3 hours; the missing lesson adds nothing.
  EXPECT_EQ(StudentLoad(io, s->No), 3);
  // Three groups of the 2-hour lesson, all in room 1, the first two with teacher 1 and only the
  // first placed.
  for (int i = 0; i < 3; ++i) {
    CommonType g;
    NewRecord(io.Groups, g);
    g.Lesson = LessonNoByName(io, "TARİH+COĞRAFYA");
    g.Teacher = i < 2 ? 1 : 0;
    g.Room = 1;
    g.Placed = i == 0;
    g.StCount = 2;
    g.St[1] = 1;
    g.St[2] = s->No;
    AddRecord(io.Groups, g);
  }
  // Two groups of 2 hours make 4 for the teacher, three make 6 for the room. Unplaced groups count
  // as well.
  EXPECT_EQ(TeacherLoad(io, 1), 4);
  EXPECT_EQ(RoomLoad(io, 1), 6);
  // The argument is a group number: group 2 belongs to a lesson with three groups, while lesson 2
  // has none.
  EXPECT_EQ(GroupsOfSameLesson(io, 2), 3);
  const GroupCounts c = CountGroups(io);
  EXPECT_EQ(c.total, 3);
  EXPECT_EQ(c.placed, 1);
  EXPECT_EQ(c.unplaced, 2);
  io.Table.Cell[2][1] = 1;
  io.Table.Cell[2][3] = 3;
  io.Table.ClassCount = 2;  // column 3 is outside the grid in use
  // Hour 2 holds group 1 in column 1 and group 3 in column 3, with two students each. Column 3
  // lies beyond ClassCount, so the answer is 2 and not 4.
  EXPECT_EQ(StudentsInHour(io, 2), 2);
  EXPECT_EQ(GroupOfStudentInHour(io, s->No, 2), 1);
  EXPECT_EQ(GroupOfStudentInHour(io, s->No, 3), 0);
  EXPECT_EQ(LessonOfGroup(io, 3), "TARİH+COĞRAFYA");
}

}  // namespace
}  // namespace tabloria
