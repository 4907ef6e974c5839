// The automatic placement and the arrangement runs on small schools built to show one rule each:
// where a group goes, when it displaces, when it is accepted short or balanced, how far the
// level loops go, and what the arrangement run computes and restores.
#include <gtest/gtest.h>

#include <vector>

#include "data/school_builder.h"
#include "engine/arrangement_run.h"
#include "engine/auto_placement.h"
#include "engine/fill_run.h"
#include "engine/group_chances.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// A school of four hours and two elective classes with its engine and search.
struct School {
  School() : e(b.io), search(e, hooks) {
    b.io.Table.HourCount = 4;
    b.io.Table.ClassCount = 2;
    b.io.Table.GroupMin = 0;
  }

  // Bounds and working values as the preparation screen leaves them, level 1.
  void Ready(int level = 1) {
    ComputeEvenHours(e);
    RecountGroups(e);
    ComputeBounds(e, true);
    search.search_level = level;
    search.missing_allowance = b.io.Table.MissingLimit;
  }

  // A lesson of three students one of whom can never sit (his class has no elective hour).
  int ShortSchool(bool flag, int missing_limit, int group_min) {
    const int ok_class = b.Class(4), no_hours = b.Class(0);
    const int l = b.Lesson(1);
    const int g = b.Group(l);
    for (int c : {ok_class, ok_class, no_hours}) b.Choose(b.Student(c), l);
    b.L(l).PN[kShortPlacementSlot] = flag ? 1 : 0;
    b.io.Table.MissingLimit = missing_limit;
    b.io.Table.GroupMin = group_min;
    Ready(1);
    return g;
  }

  SchoolBuilder b;
  TEngine e;
  RunHooks hooks;
  TSearch search;
};

class AutoPlacementTest : public ::testing::Test, public School {};

TEST_F(AutoPlacementTest, GroupWithoutStudentsTakesFirstFreeOpenCellWithFreeTeacher) {
  struct Case {
    bool close_first_cell;
    bool teacher_off_in_hour_1;
    int hour, column;
  };
  for (const Case c : {Case{false, false, 1, 1}, Case{true, false, 1, 2}, Case{false, true, 2, 1},
                       Case{true, true, 2, 1}}) {
    SchoolBuilder s;
    s.io.Table.HourCount = 4;
    s.io.Table.ClassCount = 2;
    TEngine en(s.io);
    const int t = s.Teacher();
    const int g = s.Group(s.Lesson(1), t);
    if (c.close_first_cell) s.io.Table.CellOpen[1][1] = 0;
    if (c.teacher_off_in_hour_1) en.SetAvailable(t, 1, false);
    ComputeEvenHours(en);
    RecountGroups(en);
    ComputeBounds(en, true);
    TSearch se(en, hooks);
    se.search_level = 1;
    ASSERT_TRUE(PlaceOne(se, g, 0, SeatMode::List));
    EXPECT_EQ(s.G(g).Hour, c.hour);
    EXPECT_EQ(s.G(g).Column, c.column);
    EXPECT_EQ(se.place_depth, 0);
  }
}

TEST_F(AutoPlacementTest, DisplacesABlockingGroupOfAnotherLessonOnlyFromLevelTwo) {
  b.io.Table.HourCount = 2;
  b.io.Table.ClassCount = 1;
  const int t = b.Teacher();
  const int blocker = b.Group(b.Lesson(1));
  const int g = b.Group(b.Lesson(1), t);
  e.SetAvailable(t, 2, false);  // g can only sit in hour 1
  Ready(1);
  e.journal_on = true;
  ASSERT_TRUE(PlaceGroup(e, 1, 1, blocker));
  const std::string before = b.Snapshot();

  EXPECT_FALSE(PlaceOne(search, g, 0, SeatMode::List));
  EXPECT_EQ(b.Snapshot(), before);

  search.search_level = 2;
  ASSERT_TRUE(PlaceOne(search, g, 0, SeatMode::List));
  EXPECT_EQ(b.G(g).Hour, 1);
  EXPECT_EQ(b.G(blocker).Hour, 2);
  EXPECT_EQ(b.G(g).Movable, 1);
}

TEST_F(AutoPlacementTest, EvenHoursRuleStartsGroupsOnlyInOddHours) {
  b.io.Table.ClassCount = 1;
  std::vector<int> groups;
  for (int k = 0; k < 2; ++k) groups.push_back(b.Group(b.Lesson(2)));
  ComputeEvenHours(e);
  ASSERT_TRUE(e.even_hours);
  RunAll(search);
  for (int g : groups) {
    ASSERT_EQ(b.G(g).Placed, 1);
    EXPECT_EQ(b.G(g).Hour % 2, 1);
  }
}

TEST_F(AutoPlacementTest, AcceptsShortOnlyWithFlagAllowanceAndLowBound) {
  struct Case {
    bool flag;
    int missing_limit, group_min;
    bool placed;
  };
  for (const Case c : {Case{true, 1, 2, true}, Case{false, 1, 2, false}, Case{true, 0, 2, false},
                       Case{true, 1, 3, false}}) {
    SCOPED_TRACE(::testing::Message() << c.flag << " " << c.missing_limit << " " << c.group_min);
    School t;
    const int g = t.ShortSchool(c.flag, c.missing_limit, c.group_min);
    EXPECT_EQ(PlaceOne(t.search, g, 3, SeatMode::List), c.placed);
    EXPECT_EQ(t.b.G(g).Missing, c.placed ? 1 : 0);
    EXPECT_EQ(t.e.missing_used, c.placed ? 1 : 0);
    EXPECT_EQ(t.b.G(g).StCount, c.placed ? 2 : 0);
  }
}

// Two groups of one lesson: the first placed in hour 1 with ten students, the second reaching its
// target of two students in hour 2 and needing GroupMin - 2 more from the first.
TEST_F(AutoPlacementTest, BalancingTakesAtMostTwoStudentsFromOtherGroups) {
  for (const int group_min : {4, 5}) {
    SCOPED_TRACE(group_min);
    SchoolBuilder s;
    s.io.Table.HourCount = 2;
    s.io.Table.ClassCount = 2;
    TEngine en(s.io);
    const int clss = s.Class(2);
    const int l = s.Lesson(1);
    const int g1 = s.Group(l), g2 = s.Group(l);
    std::vector<int> students;
    for (int k = 0; k < 12; ++k) {
      students.push_back(s.Student(clss));
      s.Choose(students.back(), l);
    }
    s.io.Table.GroupMin = group_min;
    ComputeEvenHours(en);
    RecountGroups(en);
    ComputeBounds(en, true);
    BeginJournal(en);
    ASSERT_TRUE(PlaceGroup(en, 1, 1, g1));
    for (int k = 0; k < 10; ++k) AddStudent(en, g1, students[k], SeatMode::List);
    TSearch se(en, hooks);
    se.search_level = 1;
    const bool placed = PlaceOne(se, g2, 2, SeatMode::List);
    EXPECT_EQ(placed, group_min == 4);
    EXPECT_EQ(s.G(g2).StCount, placed ? 4 : 0);
    EXPECT_EQ(s.G(g1).StCount, placed ? 8 : 10);
  }
}

TEST_F(AutoPlacementTest, RunOneStopsAtLevelTwentyAndSkipsLevelsThatCannotDiffer) {
  const int t = b.Teacher();
  const int g = b.Group(b.Lesson(1), t);
  for (int h = 1; h <= kMaxHours; ++h) e.SetAvailable(t, h, false);
  search.literal = true;
  RunOne(search, g);
  EXPECT_EQ(b.G(g).Placed, 0);
  EXPECT_EQ(search.search_level, kRunOneLevels);
  EXPECT_EQ(search.counters.levels_run, kRunOneLevels);

  // A teacher who may teach in no hour: no level can place the group, so none runs.
  TSearch pruned(e, hooks);
  RunOne(pruned, g);
  EXPECT_EQ(pruned.counters.levels_run, 0);
  EXPECT_EQ(pruned.counters.groups_proven, 1);
}

TEST_F(AutoPlacementTest, StopKeepsEveryGroupPlacedSoFar) {
  b.io.Table.ClassCount = 1;
  std::vector<int> groups;
  for (int k = 0; k < 4; ++k) groups.push_back(b.Group(b.Lesson(1)));
  Ready();
  int placed_seen = 0;
  hooks.placed = [&](int) { ++placed_seen; };
  hooks.pump = [&](RunProgress& run) {
    if (placed_seen == 2) run.RequestStop();
  };
  RunAll(search);
  EXPECT_EQ(search.stop_flag, kStopPressed);
  EXPECT_EQ(e.counters.placed, 2);
  int placed = 0;
  for (int g : groups) placed += b.G(g).Placed;
  EXPECT_EQ(placed, 2);
}

TEST(ArrangementTest, UpperSizeRoundsHalvesToEvenAndKeepsTheLargestQuota) {
  SchoolBuilder b;
  TEngine e(b.io);
  const int clss = b.Class(10);
  const int l = b.Lesson(1);
  b.Group(l);
  b.Group(l);
  for (int k = 0; k < 45; ++k) b.Choose(b.Student(clss), l);
  RecountGroups(e);
  EXPECT_EQ(UpperSize(e, b.L(l), 0), 23);   // 22.5 -> 22, the quota 23 wins
  EXPECT_EQ(UpperSize(e, b.L(l), 20), 32);  // 32.5 -> 32
  EXPECT_EQ(UpperSize(e, b.L(l), 1), 23);   // 23 exactly
  EXPECT_EQ(UpperSize(e, b.L(l), 2), 24);   // 23.5 -> 24
  EXPECT_EQ(ArrangeRun::Levels(1), 5);
  EXPECT_EQ(ArrangeRun::Levels(5), 13);
  EXPECT_EQ(FillLevels(1), 2);
  EXPECT_EQ(FillLevels(4), 8);
}

TEST(ArrangementTest, ClosingRestoresTheLimitsOfEveryLessonAndBalancedGroupsStay) {
  SchoolBuilder b;
  TEngine e(b.io);
  b.io.Table.ClassCount = 4;
  std::vector<int> lessons;
  for (int k = 0; k < 260; ++k) {
    lessons.push_back(b.Lesson(1));
    b.L(lessons.back()).gr_mx = 7 + k;
    b.L(lessons.back()).gr_mn = 3 + k;
  }
  const int clss = b.Class(4);
  const int g = b.Group(lessons.back());
  for (int k = 0; k < 5; ++k) b.Choose(b.Student(clss), lessons.back());
  PrepareWorkingTables(e);
  RunHooks hooks;
  TSearch search(e, hooks);
  RunAll(search);
  ASSERT_EQ(b.G(g).StCount, 5);
  {
    ArrangeRun run(search);
    EXPECT_EQ(search.counters.irregularity, 0);
    run.Start(1);
    EXPECT_EQ(search.counters.move_count, 0);
    EXPECT_EQ(search.counters.irregularity, 0);
    EXPECT_EQ(b.L(lessons.back()).gr_mx, 5);  // the upper size while the run is open
  }
  for (int k = 0; k < 260; ++k) {
    EXPECT_EQ(b.L(lessons[k]).gr_mx, 7 + k);
    EXPECT_EQ(b.L(lessons[k]).gr_mn, 3 + k);
  }
}

// Count mode keeps no St list: the student moved out must be one who really sits in the group.
TEST(ArrangementTest, MovesOutStudentsWhoSitInTheGroup) {
  SchoolBuilder b;
  TEngine e(b.io);
  b.io.Table.ClassCount = 2;
  b.io.Table.GroupMin = 0;
  const int clss = b.Class(4);
  const int l = b.Lesson(1);
  const int g1 = b.Group(l), g2 = b.Group(l);
  std::vector<int> st;
  for (int k = 0; k < 10; ++k) {
    st.push_back(b.Student(clss));
    b.Choose(st.back(), l);
  }
  PrepareWorkingTables(e);
  BeginJournal(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g1));
  ASSERT_TRUE(PlaceGroup(e, 1, 2, g2));
  for (int k = 0; k < 9; ++k) AddStudent(e, g1, st[k], SeatMode::Count);
  AddStudent(e, g2, st[9], SeatMode::Count);
  b.G(g1).St.fill(0);  // what count mode leaves: a list that says nothing
  b.G(g1).St[1] = st[9];
  RunHooks hooks;
  TSearch search(e, hooks);
  {
    ArrangeRun run(search);
    EXPECT_EQ(search.counters.irregularity, 8);  // |9 - 5| + |1 - 5|
    run.Start(1);
    EXPECT_EQ(search.counters.irregularity, 0);
  }
  EXPECT_EQ(b.G(g1).StCount, 5);
  EXPECT_EQ(b.G(g2).StCount, 5);
  int in_g2 = 0;
  for (int s : st) in_g2 += b.L(l).PN[s] == g2;
  EXPECT_EQ(in_g2, 5);
}

TEST(FillRunTest, TriesEveryLevelWithAllStudentsBeforeOneFewer) {
  SchoolBuilder b;
  TEngine e(b.io);
  b.io.Table.ClassCount = 1;
  b.io.Table.HourCount = 1;
  b.io.Table.GroupMin = 0;
  const int clss = b.Class(1), none = b.Class(0);
  const int l = b.Lesson(1);
  const int g = b.Group(l);
  for (int k = 0; k < 12; ++k) b.Choose(b.Student(k == 0 ? none : clss), l);
  PrepareWorkingTables(e);
  RunHooks hooks;
  std::vector<std::pair<int, int>> tried;  // (students, level) seen by the search objects
  const TSearch* running = nullptr;
  hooks.pump = [&](RunProgress& run) {
    const std::pair<int, int> now{run.counters.target_tried, run.search_level};
    if (running->place_depth >= 1 && (tried.empty() || tried.back() != now)) tried.push_back(now);
  };
  TSearch search(e, hooks);
  running = &search;
  ASSERT_TRUE(FillRun(search, g, 1));
  EXPECT_EQ(b.G(g).StCount, 11);
  const std::vector<std::pair<int, int>> want = {{12, 1}, {12, 2}, {11, 1}};
  EXPECT_EQ(tried, want);
}

// Two-hour groups in a grid of four hours and two elective classes: which empty cells could
// still take a group decides whether the search is needed at all.
TEST(GroupChancesTest, EnoughFreeCellsCountsOnlyCellsSomeGroupCouldStandOn) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> open;  // (hour, class); every other cell closed
    bool even_hours;
    bool enough;
  };
  const std::vector<Case> cases = {
      {"an open double hour", {{1, 2}, {2, 2}}, true, true},
      {"two single cells in different classes", {{2, 1}, {3, 2}}, false, false},
      {"a double hour starting in an even hour", {{2, 2}, {3, 2}}, true, false},
      {"the same without the even-hours rule", {{2, 2}, {3, 2}}, false, true},
      {"every open cell taken", {{1, 1}, {2, 1}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SchoolBuilder b;
    TEngine e(b.io);
    b.io.Table.HourCount = 4;
    b.io.Table.ClassCount = 2;
    const int l = b.Lesson(2);
    const int g = b.Group(l), placed = b.Group(l);
    for (int h = 1; h <= kMaxHours; ++h) b.io.Table.CellOpen[h].fill(0);
    for (const auto& [h, col] : c.open) b.io.Table.CellOpen[h][col] = 1;
    // The other group holds hours 1-2 of class 1, open or not.
    ASSERT_TRUE(PlaceGroup(e, 1, 1, placed));
    e.even_hours = c.even_hours;
    EXPECT_EQ(EnoughFreeCells(e, g), c.enough);
  }
}

// One-hour groups in two hours of one elective class: the group to place may take only hour 1,
// where another group stands. Dealing out the slots shows whether moving that group can help.
TEST(GroupChancesTest, SlotsLeaveRoomWhenTheGroupsInTheWayCanMove) {
  struct Case {
    const char* name;
    bool blocker_may_take_hour_2;
    bool two_hour_lesson_beside;  // slots prove nothing when the spans differ
    bool room;
  };
  for (const Case& c : {Case{"the blocker can move to hour 2", true, false, true},
                        Case{"the blocker can stand only in hour 1", false, false, false},
                        Case{"spans differ", false, true, true}}) {
    SCOPED_TRACE(c.name);
    SchoolBuilder b;
    TEngine e(b.io);
    b.io.Table.HourCount = 2;
    b.io.Table.ClassCount = 1;
    const int g = b.Group(b.Lesson(1)), blocker = b.Group(b.Lesson(1));
    if (c.two_hour_lesson_beside) b.Group(b.Lesson(2));
    b.G(g).HourOpen[2] = 0;
    if (!c.blocker_may_take_hour_2) b.G(blocker).HourOpen[2] = 0;
    ComputeEvenHours(e);
    ASSERT_TRUE(PlaceGroup(e, 1, 1, blocker));
    EXPECT_TRUE(EnoughFreeCells(e, g));
    EXPECT_EQ(SlotsLeaveRoom(e, g), c.room);
  }
}

// Two hours of two elective classes: a double-hour group fills class 1, a one-hour blocker stands
// in hour 1 of class 2, and the group to place may take only hour 1. The spans differ, so only
// counting hours and teachers' hours can prove that no level places it.
TEST(GroupChancesTest, HoursLeaveRoomCountsEveryHoursCellsAndEveryTeachersHours) {
  struct Case {
    const char* name;
    bool blocker_may_take_hour_2;
    bool blockers_teacher_away_in_hour_2;
    bool group_shares_the_double_groups_teacher;
    bool room;
  };
  for (const Case& c :
       {Case{"the blocker can move to hour 2", true, false, false, true},
        Case{"the blocker can stand only in hour 1", false, false, false, false},
        Case{"the blocker's teacher is away in hour 2", true, true, false, false},
        Case{"the group's teacher holds hour 1 already", true, false, true, false}}) {
    SCOPED_TRACE(c.name);
    SchoolBuilder b;
    TEngine e(b.io);
    b.io.Table.HourCount = 2;
    b.io.Table.ClassCount = 2;
    const int t_double = b.Teacher(), t_blocker = b.Teacher(), t_group = b.Teacher();
    const int twice = b.Group(b.Lesson(2), t_double);
    const int blocker = b.Group(b.Lesson(1), t_blocker);
    const int g =
        b.Group(b.Lesson(1), c.group_shares_the_double_groups_teacher ? t_double : t_group);
    b.G(g).HourOpen[2] = 0;
    if (!c.blocker_may_take_hour_2) b.G(blocker).HourOpen[2] = 0;
    ComputeEvenHours(e);
    e.even_hours = false;
    for (const int t : {t_double, t_blocker, t_group}) {
      for (int h = 1; h <= kMaxHours; ++h) e.SetAvailable(t, h, true);
    }
    if (c.blockers_teacher_away_in_hour_2) e.SetAvailable(t_blocker, 2, false);
    ASSERT_TRUE(PlaceGroup(e, 1, 1, twice));
    ASSERT_TRUE(PlaceGroup(e, 1, 2, blocker));
    ASSERT_TRUE(EnoughFreeCells(e, g));
    ASSERT_TRUE(SlotsLeaveRoom(e, g));
    EXPECT_EQ(HoursLeaveRoom(e, g), c.room);
  }
}

}  // namespace
}  // namespace tabloria::testing
