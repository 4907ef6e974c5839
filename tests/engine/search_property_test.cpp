// RunAll on generated demo schools of several sizes and seeds, checked by an independent checker
// that rebuilds every occupancy from the groups and the lessons' PN; a literal run and a run that
// skips repeated levels and hopeless groups, on its step budget, must write byte-identical files;
// a rollback of a whole placement attempt restores every byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/demo_school.h"
#include "data/io_obj.h"
#include "engine/arrangement_run.h"
#include "engine/auto_placement.h"
#include "engine/place_obj.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

// The first broken rule, or "" when the placements are sound.
std::string Violation(const TEngine& e) {
  const TIOObj& io = e.io;
  std::map<std::pair<int, int>, int> cell_user, teacher_user, student_user;
  std::map<int, int> members;
  for (const LessonType& l : io.Lessons.items) {
    for (int k = 1; k <= l.SX; ++k) {
      const int s = l.SN[k];
      if (l.PN[s] == 0) continue;
      const CommonType* g = io.Groups.Find(l.PN[s]);
      if (g == nullptr || g->Placed == 0 || g->Lesson != l.No) return "seat in no placed group";
      ++members[g->No];
      const StudentType* st = io.Students.Find(s);
      const ClssType* c = io.Classes.Find(st->Clss);
      for (int h = g->Hour; h < g->Hour + l.Wl; ++h) {
        if (c == nullptr || h > c->clc) return "student past his class's elective hours";
        if (!student_user.emplace(std::pair{s, h}, g->No).second) return "student used twice";
        if (st->TB[h] != g->No) return "student hours disagree";
      }
    }
  }
  for (const CommonType& g : io.Groups.items) {
    if (members[g.No] != g.StCount) return "StCount differs from the seats";
    if (g.Placed == 0) {
      if (g.StCount != 0) return "unplaced group with students";
      continue;
    }
    const LessonType* l = io.Lessons.Find(g.Lesson);
    if (g.StCount > e.HighBound[g.No]) {
      return "group above its bound " + std::to_string(g.StCount) + ">" +
             std::to_string(e.HighBound[g.No]);
    }
    if (l->grc > 1 && g.StCount < e.LowBound[g.No]) return "group below its bound";
    for (int h = g.Hour; h < g.Hour + l->Wl; ++h) {
      if (!cell_user.emplace(std::pair{h, g.Column}, g.No).second) return "cell used twice";
      if (io.Table.Cell[h][g.Column] != g.No) return "cell disagrees";
      if (g.Teacher > 0 && !teacher_user.emplace(std::pair{g.Teacher, h}, g.No).second) {
        return "teacher used twice";
      }
      if (e.io.Table.CellOpen[h][g.Column] == 0) return "group in a closed cell";
    }
    if (e.even_hours && g.Hour % 2 == 0) return "group starts in an even hour";
  }
  for (int h = 1; h <= kMaxHours; ++h) {
    for (int c = 1; c <= kMaxHours; ++c) {
      if (io.Table.Cell[h][c] != 0 && !cell_user.count({h, c})) return "stale cell";
    }
  }
  return "";
}

// A demo school in its own home, saved and opened as the program would open it.
struct DemoHome {
  DemoHome(int students, uint64_t seed) : io(Folders::Under(dir.path())) {
    io.folders.CreateMissing();
    io.LoadAll();
    FillDemoSchool(io, {students, seed});
    io.SaveAll();
    io.LoadAll();
  }
  TempDir dir;
  TIOObj io;
};

TEST(SearchPropertyTest, RunAllLeavesNoResourceUsedTwiceAndEveryBoundKept) {
  for (const int students : {40, 120, 300}) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(::testing::Message() << students << " students, seed " << seed);
      DemoHome home(students, seed);
      TEngine e(home.io);
      PrepareWorkingTables(e);
      RunHooks hooks;
      TSearch search(e, hooks);
      RunAll(search);
      EXPECT_EQ(Violation(e), "");
      EXPECT_EQ(e.counters.unplaced, 0);
      EXPECT_EQ(search.place_depth, 0);
      EXPECT_EQ(search.seat_depth, 0);

      {
        ArrangeRun run(search);
        run.Start(1);
      }
      // The bounds the next automatic run works with.
      e.lesson_maxima = false;
      ComputeBounds(e, true);
      EXPECT_EQ(Violation(e), "");
    }
  }
}

// Every byte of the records the search changes.
std::string Snapshot(const TIOObj& io) {
  std::string out;
  auto add = [&out](const auto& list) {
    for (const auto& r : list.items) out.append(reinterpret_cast<const char*>(&r), sizeof(r));
  };
  add(io.Lessons);
  add(io.Students);
  add(io.Teachers);
  add(io.Groups);
  out.append(reinterpret_cast<const char*>(&io.Table), sizeof(io.Table));
  return out;
}

TEST(SearchPropertyTest, RollingBackAWholeAttemptRestoresEveryByte) {
  DemoHome home(120, 7);
  TEngine e(home.io);
  PrepareWorkingTables(e);
  RunHooks hooks;
  TSearch search(e, hooks);
  RunAll(search);
  for (const CommonType& g : home.io.Groups.items) {
    SCOPED_TRACE(g.No);
    const std::string before = Snapshot(home.io);
    BeginJournal(e);
    const int target = g.StCount;
    ASSERT_TRUE(UnplaceGroup(e, g.No, SeatMode::List));
    search.search_level = 3;
    RunPlaceObj(search, g.No, target, SeatMode::List);
    EXPECT_EQ(Violation(e), "");
    RollbackTo(e, 0, SeatMode::List);
    ASSERT_EQ(Snapshot(home.io), before);
  }
}

// Schools made tight on purpose: fewer elective classes than the groups need, some teachers
// kept out of some hours, short placement allowed for some lessons. Many groups then fail and
// the level loop has work to skip.
void Tighten(TIOObj& io, uint64_t seed) {
  io.Table.ClassCount = 1 + static_cast<int>(seed % 3);
  io.Table.MissingLimit = static_cast<int>(seed % 4);
  for (LessonType& l : io.Lessons.items) {
    if ((l.No + seed) % 3 == 0) l.PN[kShortPlacementSlot] = 1;
  }
  for (CommonType& g : io.Groups.items) {
    if ((g.No + seed) % 5 == 0) g.HourOpen[1 + 2 * static_cast<int>(seed % 4)] = 0;
  }
  // A group that can sit nowhere: its levels beyond the second repeat the second.
  if (seed % 2 == 0) io.Groups.items.front().HourOpen.fill(0);
}

TEST(SearchPropertyTest, SkippingRepeatedLevelsWritesTheSameFilesAsTheLiteralSearch) {
  int pruned_levels = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const int students = 12 + static_cast<int>(seed % 4) * 4;
    std::string files[2];
    for (const bool literal : {true, false}) {
      DemoHome home(students, seed);
      Tighten(home.io, seed);
      TEngine e(home.io);
      PrepareWorkingTables(e);
      RunHooks hooks;
      TSearch search(e, hooks);
      search.literal = literal;
      RunAll(search);
      home.io.SaveAll();
      files[literal] = SnapshotTree(home.io.ProgramFolder);
      if (!literal) {
        pruned_levels +=
            static_cast<int>(search.counters.levels_pruned + search.counters.groups_proven);
      }
    }
    EXPECT_TRUE(files[0] == files[1]);
  }
  EXPECT_GT(pruned_levels, 0);
}

}  // namespace
}  // namespace tabloria::testing
