/*
 * Checks that deleting a class, lesson, teacher or room, or removing one choice, also clears what
 * refers to it. The fixture builds choices, groups, placements and seats in that order, since each
 * step rests on the one before. A test then makes its deletion, reads the affected counts and
 * lists, and calls ExpectConsistent to cover links that no single assertion names.
 */
#include "engine/deletions.h"

#include <gtest/gtest.h>

#include "data/invariant_checks.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// Two classes of three students; every student chose both lessons; each lesson has two groups
// placed side by side, and the first class is seated.
class Deletions : public ::testing::Test {
 protected:
  Deletions() : e(b.io) {
    for (int c = 0; c < 2; ++c) {
      classes[c] = b.Class(10);
      for (int i = 0; i < 3; ++i) students[c][i] = b.Student(classes[c]);
    }
    a = b.Lesson(2), m = b.Lesson(1);
    teacher = b.Teacher(), room = b.Room();
    for (int l : {a, m}) {
      for (auto& row : students) {
        for (int s : row) b.Choose(s, l);
      }
    }
    ga1 = b.Group(a, teacher), ga2 = b.Group(a), gm = b.Group(m);
    b.G(ga1).Room = room;
    PrepareWorkingTables(e);
    // EXPECT is used because gtest's ASSERT macros cannot be used in a constructor. The 2-hour
    // groups share hours 1-2 in columns 1 and 2, and gm takes hour 3, so a student can sit in both
    // lessons.
    EXPECT_TRUE(PlaceGroup(e, 1, 1, ga1) && PlaceGroup(e, 1, 2, ga2) && PlaceGroup(e, 3, 1, gm));
    for (int s : students[0]) {
      EXPECT_TRUE(AddStudent(e, ga1, s, SeatMode::List) && AddStudent(e, gm, s, SeatMode::List));
    }
  }

  void ExpectConsistent() {
    EXPECT_TRUE(CheckChoices(b.io).empty());
    EXPECT_TRUE(CheckOccupancy(b.io).empty());
  }

  SchoolBuilder b;
  TEngine e;
  int classes[2] = {}, students[2][3] = {}, a = 0, m = 0, teacher = 0, room = 0;
  int ga1 = 0, ga2 = 0, gm = 0;
};

TEST_F(Deletions, DeletingAClassRemovesItsStudentsChoicesOnBothSides) {
  // Six students over two groups. After the deletion three are left, and 3 / 2 is rounded up to 2.
  EXPECT_EQ(b.G(ga1).Quota, 3);
  // Opened before the deletion, so the mark read at the end shows whether the deletion leaves
  // entries behind.
  BeginJournal(e);
  DeleteClass(e, classes[0]);
  EXPECT_EQ(b.io.Classes.Find(classes[0]), nullptr);
  for (int s : students[0]) EXPECT_EQ(b.io.Students.Find(s), nullptr);
  EXPECT_EQ(b.L(a).SX, 3);
  EXPECT_EQ(b.L(m).SX, 3);
  // The remaining students close up, so the second class now starts the list.
  EXPECT_EQ(b.L(a).SN[1], students[1][0]);
  EXPECT_EQ(b.G(ga1).Quota, 2) << "3 students left for two groups";
  EXPECT_EQ(b.G(gm).Quota, 3);
  EXPECT_EQ(b.G(ga1).StCount, 0);
  EXPECT_EQ(b.G(ga1).Placed, 1) << "the groups stay placed";
  EXPECT_EQ(JournalMark(e), 0u) << "entries of the deleted seats are gone";
  ExpectConsistent();
}

TEST_F(Deletions, RemoveChoiceTakesTheStudentOutOfHisGroup) {
  const int s = students[0][1];
  RemoveChoice(e, s, a);
  EXPECT_EQ(b.S(s).LX, 1);
  EXPECT_EQ(b.S(s).LN[1], m);
  EXPECT_EQ(b.S(s).TB[1], 0);
  // The seat in the other lesson, at hour 3, must survive.
  EXPECT_EQ(b.S(s).TB[3], gm);
  EXPECT_EQ(b.G(ga1).StCount, 2);
  // Seats are kept without gaps: the third student moves up into the place of the second.
  EXPECT_EQ(b.G(ga1).St[2], students[0][2]);
  ExpectConsistent();
  b.L(a).PN[s] = 5;  // a stray entry for a lesson not chosen
  RemoveChoice(e, s, a);
  EXPECT_EQ(b.L(a).PN[s], 0);
  // Six less the one removed; the second call clears the stray entry without taking another
  // student off the count.
  EXPECT_EQ(b.L(a).SX, 5);
}

TEST_F(Deletions, DeletingALessonDeletesItsGroupsAndEmptiesTheTimetable) {
  // A closed cell is a setting, not a placement, so it must outlast the emptied timetable.
  b.io.Table.CellOpen[5][5] = 0;
  DeleteLesson(e, a);
  EXPECT_EQ(b.io.Lessons.Find(a), nullptr);
  EXPECT_EQ(b.io.Groups.items.size(), 1u);
  EXPECT_EQ(b.G(gm).GroupNo, 1);
  // gm belongs to the lesson that stays, yet it loses its place and its students too: deleting a
  // lesson empties the whole grid, not just that lesson's cells.
  EXPECT_EQ(b.G(gm).Placed, 0);
  EXPECT_EQ(b.G(gm).StCount, 0);
  EXPECT_EQ(b.io.Table.CellOpen[5][5], 0);
  for (auto& row : students) {
    for (int s : row) {
      EXPECT_EQ(b.S(s).LX, 1);
      EXPECT_EQ(b.S(s).LN[1], m);
    }
  }
  ExpectConsistent();
}

TEST_F(Deletions, DeletingATeacherOrRoomKeepsTheGroupsPlaced) {
  DeleteTeacher(e, teacher);
  DeleteRoom(e, room);
  // The group's reference is set to 0, meaning none, and its place in the grid is kept.
  EXPECT_EQ(b.G(ga1).Teacher, 0);
  EXPECT_EQ(b.G(ga1).Room, 0);
  EXPECT_EQ(b.G(ga1).Placed, 1);
  EXPECT_EQ(b.io.Teachers.Find(teacher), nullptr);
  EXPECT_EQ(b.io.Rooms.Find(room), nullptr);
  ExpectConsistent();
}

}  // namespace
}  // namespace tabloria::testing
