// The exact search beside its caller (a child process on a copy of the tables): it writes the
// same timetable and report as the search run in place, its caller's pump keeps running, a stop
// request ends it within a second keeping at least the timetable it started from, and the time
// limit holds for the whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_run.h"
#include "app/preparation_session.h"
#include "app/sibling_exchange.h"
#include "data/program_checks.h"
#include "data/school_builder.h"
#include "engine/working_tables.h"
#include "support/session_probe.h"

namespace tabloria::testing {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

Clock::time_point In(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Five one-hour groups of one teacher in four hours beside three others: the teacher's groups
// are the conflict. One column: three groups sit where only a move makes room for a fourth.
void BusyTeacher(SchoolBuilder& b) {
  b.io.Table.HourCount = 4;
  b.io.Table.ClassCount = 3;
  b.io.Table.GroupMin = 0;
  const int t = b.Teacher();
  for (int i = 0; i < 5; ++i) b.Group(b.Lesson(1), t);
  for (int i = 0; i < 3; ++i) b.Group(b.Lesson(1), b.Teacher());
}

void ThreeMoves(SchoolBuilder& b) {
  b.io.Table.HourCount = 4;
  b.io.Table.ClassCount = 1;
  b.io.Table.GroupMin = 0;
  const int allowed[4][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 1}};
  for (const auto& hours : allowed) {
    CommonType& g = b.G(b.Group(b.Lesson(1)));
    for (int h = 1; h <= kMaxHours; ++h) g.HourOpen[h] = h == hours[0] || h == hours[1] ? 1 : 0;
  }
}

TEST(ExactRunTest, BesideTheCallerItWritesWhatTheSearchInPlaceWrites) {
  for (const auto& build : {std::function<void(SchoolBuilder&)>(BusyTeacher),
                            std::function<void(SchoolBuilder&)>(ThreeMoves)}) {
    SchoolBuilder here, beside;
    TEngine e_here(here.io), e_beside(beside.io);
    build(here);
    build(beside);
    for (TEngine* e : {&e_here, &e_beside}) ComputeEvenHours(*e);
    const ExactResult in_place = RunExact(e_here, {.seconds = 20});
    int pumps = 0;
    const ExactResult r = RunExactBeside(e_beside, {.seconds = 20}, In(20), [&](const auto&) {
      ++pumps;
      return false;
    });
    EXPECT_EQ(beside.Snapshot(), here.Snapshot());
    EXPECT_EQ(r.placed, in_place.placed);
    EXPECT_EQ(r.seated, in_place.seated);
    EXPECT_EQ(r.bound, in_place.bound);
    EXPECT_TRUE(r.bound_known);
    EXPECT_EQ(r.written, in_place.written);
    EXPECT_EQ(r.conflict.groups, in_place.conflict.groups);
    EXPECT_EQ(r.conflict.teachers, in_place.conflict.teachers);
    EXPECT_EQ(r.conflict.irreducible, in_place.conflict.irreducible);
    EXPECT_FALSE(r.stopped);
    EXPECT_GT(pumps, 0);
  }
}

// A demo school too large to solve in moments, placed by Otomat first.
class LongExactRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillDemoSchool(io, {1500, 1});
    CloseCellsForOverflow(io, 5);
    session.Otomat({});
    LoadTeacherAvailability(SessionProbe::Engine(session));
    start = CountGroups(io).placed;
    ASSERT_GT(start, 0);
  }

  TIOObj io{Folders::Under("/nonexistent")};
  RunHooks hooks;
  PreparationSession session{io, hooks};
  int start = 0;
};

TEST_F(LongExactRunTest, AStopRequestEndsItWithinASecondKeepingAtLeastTheStart) {
  const auto began = Clock::now();
  Clock::time_point asked{};
  // Between two calls of the pump: what a window would wait for its events.
  double longest_gap = 0;
  Clock::time_point last{};
  const ExactResult r = RunExactBeside(SessionProbe::Engine(session), {.seconds = 120}, In(120),
                                       [&](const GroupCounts&) {
                                         if (last != Clock::time_point{})
                                           longest_gap = std::max(longest_gap, Since(last));
                                         last = Clock::now();
                                         if (Since(began) < 2) return false;
                                         if (asked == Clock::time_point{}) asked = Clock::now();
                                         return true;
                                       });
  ASSERT_NE(asked, Clock::time_point{}) << "the search ended before it could be stopped";
  EXPECT_LT(Since(asked), 1.0);
  EXPECT_LT(longest_gap, 0.1);
  EXPECT_TRUE(r.stopped);
  EXPECT_GE(r.placed, start);
  EXPECT_EQ(r.placed, CountGroups(io).placed);
  EXPECT_TRUE(CheckProgram(io).empty());
}

TEST_F(LongExactRunTest, TheLimitIsTheWholeRunsAndItsBestTimetableStays) {
  const auto began = Clock::now();
  const ExactResult r = RunExactBeside(SessionProbe::Engine(session), {.seconds = 3}, In(3),
                                       [](const GroupCounts&) { return false; });
  // Generous: the limit, the grace after it, and a loaded machine.
  EXPECT_LT(Since(began), 3 + kExactGraceSeconds + 1.5);
  EXPECT_FALSE(r.stopped);
  EXPECT_GE(r.placed, start);
  EXPECT_TRUE(CheckProgram(io).empty());
}

}  // namespace
}  // namespace tabloria::testing
