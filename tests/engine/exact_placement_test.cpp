// The exact placement on small schools whose best timetable is known: it reaches that optimum,
// proves the bound, keeps every placement rule, leaves a consistent program, and names the
// groups that cannot all be placed together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/invariant_checks.h"
#include "data/school_builder.h"
#include "engine/auto_placement.h"
#include "engine/exact_placement.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

struct School {
  School(int hours, int columns) : e(b.io) {
    b.io.Table.HourCount = hours;
    b.io.Table.ClassCount = columns;
    b.io.Table.GroupMin = 0;
  }

  ExactResult Run(bool find_conflict = true) {
    ComputeEvenHours(e);
    const ExactResult r = RunExact(e, {.seconds = 20, .find_conflict = find_conflict});
    EXPECT_TRUE(CheckOccupancy(b.io).empty());
    return r;
  }

  // Every student seated in a placed group of each lesson he chose, in no two groups at once.
  void ExpectStudentsSeatedOnce() {
    for (const StudentType& s : b.io.Students.items) {
      for (int h = 1; h <= b.io.Table.HourCount; ++h) {
        const int g = s.TB[h];
        if (g == 0) continue;
        EXPECT_NE(b.G(g).Placed, 0);
        EXPECT_EQ(b.L(b.G(g).Lesson).PN[s.No], g);
      }
    }
  }

  SchoolBuilder b;
  TEngine e;
};

TEST(ExactPlacementTest, PlacesEveryGroupAndSeatsEveryStudentWhenAllFit) {
  // Six students take a 2-hour lesson; three of them take a second 2-hour lesson, the other
  // three a 1-hour lesson; one teacher has both 2-hour groups. 4 hours x 2 classes hold them all
  // with the 2-hour groups apart and the 1-hour group beside the second.
  School s(4, 2);
  const int cls = s.b.Class(4);
  const int t = s.b.Teacher();
  const int a = s.b.Lesson(2), c = s.b.Lesson(2), d = s.b.Lesson(1);
  const int ga = s.b.Group(a, t), gc = s.b.Group(c, t), gd = s.b.Group(d);
  for (int i = 0; i < 6; ++i) {
    const int st = s.b.Student(cls);
    s.b.Choose(st, a);
    s.b.Choose(st, i < 3 ? c : d);
  }
  s.b.io.Table.GroupMin = 3;
  const ExactResult r = s.Run();
  EXPECT_EQ(r.placed, 3);
  EXPECT_EQ(r.bound, 3);
  EXPECT_TRUE(r.optimal);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.seated, 12);
  EXPECT_NE(s.b.G(ga).Hour, s.b.G(gc).Hour);
  EXPECT_NE(s.b.G(gd).Placed, 0);
  EXPECT_TRUE(r.conflict.groups.empty());
  s.ExpectStudentsSeatedOnce();
  // A second run finds nothing better and writes nothing.
  const std::string before = s.b.Snapshot();
  const ExactResult again = s.Run();
  EXPECT_FALSE(again.written);
  EXPECT_EQ(again.bound, 3);
  EXPECT_EQ(s.b.Snapshot(), before);
}

TEST(ExactPlacementTest, LeavesExactlyTheGroupsTooManyForTheCellsAndSaysTheCellsAreTheBound) {
  // The bound is the grid's own: no list of groups explains it better than the count of cells,
  // so no conflict search runs. Two-hour groups count the windows the open cells hold.
  struct Case {
    int hours, columns, groups, span, closed_hour;
    int capacity;
  };
  for (const Case c : {Case{2, 2, 5, 1, 0, 4}, Case{3, 2, 8, 1, 0, 6}, Case{4, 1, 4, 1, 0, 4},
                       Case{5, 2, 6, 2, 0, 4}, Case{5, 2, 6, 2, 2, 2}}) {
    School s(c.hours, c.columns);
    for (int i = 0; i < c.groups; ++i) s.b.Group(s.b.Lesson(c.span));
    // Hour 2 closed in every column leaves one two-hour window per column (hours 3-4).
    if (c.closed_hour > 0) {
      for (int col = 1; col <= c.columns; ++col) s.b.io.Table.CellOpen[c.closed_hour][col] = 0;
    }
    const ExactResult r = s.Run();
    const int expected = std::min(c.capacity, c.groups);
    EXPECT_EQ(r.placed, expected) << c.hours << "x" << c.columns;
    EXPECT_EQ(r.bound, expected);
    EXPECT_EQ(r.capacity, c.capacity);
    EXPECT_TRUE(r.conflict.groups.empty());
  }
}

TEST(ExactPlacementTest, ConflictNamesTheBusyTeacherAndOnlyHisGroups) {
  // Five one-hour groups of one teacher in four hours; other groups fill no more than the grid.
  School s(4, 3);
  const int t = s.b.Teacher();
  std::vector<int> his;
  for (int i = 0; i < 5; ++i) his.push_back(s.b.Group(s.b.Lesson(1), t));
  for (int i = 0; i < 3; ++i) s.b.Group(s.b.Lesson(1), s.b.Teacher());
  const ExactResult r = s.Run();
  EXPECT_EQ(r.bound, 7);
  EXPECT_EQ(r.placed, 7);
  EXPECT_EQ(r.conflict.groups, his);
  EXPECT_EQ(r.conflict.teachers, std::vector<int>{t});
}

TEST(ExactPlacementTest, AGroupClosedInEveryHourIsAConflictOnItsOwn) {
  School s(2, 2);
  s.b.Group(s.b.Lesson(1));
  const int closed = s.b.Group(s.b.Lesson(1));
  for (int h = 1; h <= kMaxHours; ++h) s.b.G(closed).HourOpen[h] = 0;
  const ExactResult r = s.Run();
  EXPECT_EQ(r.bound, 1);
  EXPECT_EQ(r.conflict.groups, std::vector<int>{closed});
  EXPECT_TRUE(r.conflict.irreducible);
}

TEST(ExactPlacementTest, MovesThreeGroupsToMakeRoomForAFourth) {
  // One column, four hours. A, B and C sit in hours 1..3; D may only sit in hour 1, A only in 1-2,
  // B only in 2-3, C only in 3-4: D fits only when A, B and C all move one hour on.
  School s(4, 1);
  std::vector<int> g;
  for (int i = 0; i < 4; ++i) g.push_back(s.b.Group(s.b.Lesson(1)));
  const int allowed[4][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    for (int h = 1; h <= kMaxHours; ++h) {
      s.b.G(g[i]).HourOpen[h] = h == allowed[i][0] || h == allowed[i][1] ? 1 : 0;
    }
  }
  ComputeBounds(s.e, true);
  BeginJournal(s.e);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PlaceGroup(s.e, i + 1, 1, g[i]));
  const ExactResult r = s.Run();
  EXPECT_EQ(r.placed_before, 3);
  EXPECT_EQ(r.placed, 4);
  EXPECT_EQ(r.bound, 4);
  EXPECT_TRUE(r.written);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.b.G(g[i]).Hour, i < 3 ? i + 2 : 1) << i;
}

TEST(ExactPlacementTest, KeepsTheRulesOfTheSearch) {
  // Two one-hour lessons with a group each (quota 3) chosen by the same three students; each case
  // adds one rule that lowers the optimum below what the grid alone would allow, or one that
  // must not.
  struct Case {
    const char* rule;
    int hours, columns;
    bool students;
    int expected;
  };
  for (const Case c : {Case{"students apart", 1, 2, true, 1}, Case{"class hours", 2, 2, true, 1},
                       Case{"group size", 2, 2, true, 2}, Case{"closed cell", 2, 1, true, 1},
                       Case{"lesson cap", 2, 2, true, 2},
                       Case{"teacher availability", 2, 1, true, 1}, Case{"room", 1, 2, false, 1}}) {
    const std::string rule = c.rule;
    School s(c.hours, c.columns);
    const int cls = s.b.Class(rule == "class hours" ? 1 : 2);
    const int a = s.b.Lesson(1), l2 = s.b.Lesson(1);
    const int ga = s.b.Group(a);
    s.b.Group(l2);
    // Group size: a second group of a with GroupMin 2 cannot be filled besides the first.
    // Lesson cap: a's two groups may not share an hour, so they block both hours for l2.
    if (rule == "group size" || rule == "lesson cap") s.b.Group(a);
    if (rule == "group size") s.b.io.Table.GroupMin = 2;
    // The only group of a lesson may stay below GroupMin, as in the search's balancing.
    if (rule == "only group") s.b.io.Table.GroupMin = 5;
    if (rule == "lesson cap") {
      s.b.L(a).te_mx = 1;
      s.b.io.Table.GroupMin = 1;
    }
    for (int i = 0; c.students && i < 3; ++i) {
      const int st = s.b.Student(cls);
      s.b.Choose(st, a);
      s.b.Choose(st, l2);
    }
    if (rule == "closed cell") s.b.io.Table.CellOpen[2][1] = 0;
    if (rule == "teacher availability") {
      const int t = s.b.Teacher();
      s.b.G(ga).Teacher = t;
      s.e.SetAvailable(t, 1, false);
      s.e.SetAvailable(t, 2, false);
    }
    if (rule == "room") {
      const int room = s.b.Room();
      for (CommonType& g : s.b.io.Groups.items) g.Room = room;
    }
    const ExactResult r = s.Run(false);
    EXPECT_EQ(r.bound, c.expected) << c.rule;
    EXPECT_EQ(r.placed, c.expected) << c.rule;
    s.ExpectStudentsSeatedOnce();
  }
}

}  // namespace
}  // namespace tabloria::testing
