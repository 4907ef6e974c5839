// "Kesin Çözüm" on over-full demo schools (cells closed so that `extra` groups fewer than the
// school has fit): it places at least as many groups as "Otomat", proves that no timetable places
// more, names groups that cannot all be placed together, and leaves a program with no problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_session.h"
#include "data/program_checks.h"
#include "engine/placement_ops.h"

namespace tabloria::testing {
namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

// Over-full demo schools: the bound is what the open cells hold, and the report says so in one
// line instead of listing every placed group as the conflict.
TEST(ExactSessionTest, OverFullSchoolReachesTheCellsBoundAndSaysSoInOneLine) {
  struct Case {
    int students, extra;
  };
  for (const Case c : {Case{40, 1}, Case{40, 3}}) {
    TIOObj io(Folders::Under("/nonexistent")), otomat_io(Folders::Under("/nonexistent"));
    for (TIOObj* school : {&io, &otomat_io}) {
      FillDemoSchool(*school, {c.students, 1});
      CloseCellsForOverflow(*school, c.extra);
    }
    RunHooks hooks;
    PreparationSession otomat(otomat_io, hooks);
    const int otomat_placed = otomat.Otomat({}).figures.placed;
    PreparationSession session(io, hooks);
    const ExactResult r = RunExactPlacement(session, {.seconds = 30});
    EXPECT_GE(r.placed, otomat_placed) << c.students;
    EXPECT_LE(r.placed, r.total - c.extra) << c.students;
    EXPECT_EQ(r.bound, r.placed) << c.students;
    EXPECT_EQ(r.capacity, r.bound) << c.students;
    EXPECT_FALSE(r.stopped);
    EXPECT_TRUE(CheckProgram(io).empty());
    EXPECT_TRUE(r.conflict.groups.empty()) << "no conflict search when the cells are the bound";

    const std::vector<std::string> lines = ExactReportLines(io, r);
    const std::string n = std::to_string(r.bound);
    EXPECT_TRUE(HasLine(lines, "Yerleşen: " + std::to_string(r.placed) + " (en fazla " + n +
                                   " grup yerleşebilir)"));
    EXPECT_TRUE(HasLine(lines, kExactBest));
    EXPECT_TRUE(HasLine(lines, "Çizelgede yalnızca " + n + " grupluk açık hücre var: en fazla " +
                                   n + " grup yerleşebilir."));
    EXPECT_FALSE(HasLine(lines, "Birlikte yerleşemeyen gruplar"));
  }
}

// Eighty students one cell short: Otomat leaves a group out and many students without a seat;
// "Kesin Çözüm" keeps the most groups and finds the timetable with those groups that seats every
// student who can be seated at all, and only then calls it the best.
TEST(ExactSessionTest, SeatsAreMadeTheMostOfAndProvenBeforeTheTimetableIsCalledBest) {
  TIOObj io(Folders::Under("/nonexistent"));
  FillDemoSchool(io, {80, 1});
  CloseCellsForOverflow(io, 1);
  RunHooks hooks;
  PreparationSession session(io, hooks);
  session.Otomat({});
  const int otomat_unseated = static_cast<int>(session.Unseated().size());
  ASSERT_GT(otomat_unseated, 0) << "the fixture no longer shows the fault";
  const ExactResult r = RunExactPlacement(session, {.seconds = 30});
  EXPECT_EQ(r.placed, r.bound);
  EXPECT_EQ(r.wanted - r.seated, static_cast<int>(session.Unseated().size()));
  EXPECT_LT(r.wanted - r.seated, otomat_unseated);
  EXPECT_TRUE(CheckProgram(io).empty());
  const std::vector<std::string> lines = ExactReportLines(io, r);
  const std::string least = std::to_string(r.wanted - r.seat_bound);
  EXPECT_TRUE(HasLine(lines, "Yerleşmeyen öğrenci: " + std::to_string(r.wanted - r.seated) +
                                 " (en az " + least + ")"));
  // On an unloaded machine every seat is found and proven within seconds; a loaded one may end
  // the run first, and then the report must not call the timetable the best.
  EXPECT_EQ(HasLine(lines, kExactBest), r.BestProven());
  if (r.BestProven()) EXPECT_EQ(r.seated, r.seat_bound);
}

// The report after a run that ended early: the verdict says what was proven and that the run was
// stopped; a bound that is the grid's capacity is said in one line.
TEST(ExactSessionTest, ReportOfAStoppedOrUnprovenRun) {
  TIOObj io(Folders::Under("/nonexistent"));
  ExactResult r;
  r.total = 10;
  r.placed = 7;
  r.bound = 10;
  r.capacity = 12;
  r.stopped = true;
  r.wanted = r.seat_bound = 50;
  r.seated = 40;
  std::vector<std::string> lines = ExactReportLines(io, r);
  EXPECT_EQ(lines[1], "Yerleşen: 7 (en fazla 10 grup yerleşebilir)");
  // Below the group bound the seats have no proven least.
  EXPECT_EQ(lines[3], "Yerleşmeyen öğrenci: 10");
  EXPECT_EQ(lines[4], kExactStopped);
  EXPECT_EQ(lines.size(), 5u);
  r.stopped = false;
  EXPECT_EQ(ExactReportLines(io, r)[4], kExactUnproven);
  r.bound = r.capacity = 8;
  lines = ExactReportLines(io, r);
  EXPECT_EQ(lines[4], kExactUnproven);
  EXPECT_EQ(lines.back(),
            "Çizelgede yalnızca 8 grupluk açık hücre var: en fazla 8 grup yerleşebilir.");
  // Stopped at the group bound with the seats proven too: the best there is, and stopped.
  r.placed = 8;
  r.seat_bound = 40;
  r.stopped = true;
  lines = ExactReportLines(io, r);
  EXPECT_EQ(lines[3], "Yerleşmeyen öğrenci: 10 (en az 10)");
  EXPECT_EQ(lines[4], kExactBest);
  EXPECT_EQ(lines[5], kExactStopped);
}

// The verdict names only what was proven: the best timetable needs both the group count and the
// seats proven; a conflict set is the smallest only when every group of it was tested.
TEST(ExactSessionTest, VerdictSaysWhichPartIsProven) {
  TIOObj io(Folders::Under("/nonexistent"));
  struct Case {
    const char* name;
    int placed, bound, seated, seat_bound;
    const char* unseated_line;
    const char* verdict;
  };
  for (const Case& c : {
           Case{"both proven", 170, 170, 1700, 1700, "Yerleşmeyen öğrenci: 300 (en az 300)",
                kExactBest},
           Case{"groups proven, seats open", 170, 170, 1700, 2000,
                "Yerleşmeyen öğrenci: 300 (en az 0)", kExactSeatsUnproven},
           Case{"groups proven, seats proven short of all", 170, 170, 1700, 1702,
                "Yerleşmeyen öğrenci: 300 (en az 298)", kExactSeatsUnproven},
           Case{"groups open", 169, 170, 1700, 1700, "Yerleşmeyen öğrenci: 300", kExactUnproven},
       }) {
    SCOPED_TRACE(c.name);
    ExactResult r;
    r.total = 182;
    r.capacity = 200;
    r.placed = c.placed;
    r.bound = c.bound;
    r.wanted = 2000;
    r.seated = c.seated;
    r.seat_bound = c.seat_bound;
    const std::vector<std::string> lines = ExactReportLines(io, r);
    EXPECT_EQ(lines[3], c.unseated_line);
    EXPECT_EQ(lines[4], c.verdict);
  }

  ExactResult r;
  r.total = 13;
  r.placed = r.bound = 12;
  r.capacity = 20;
  r.conflict.groups = {1, 2};
  for (const bool irreducible : {true, false}) {
    r.conflict.irreducible = irreducible;
    const std::vector<std::string> lines = ExactReportLines(io, r);
    EXPECT_EQ(HasLine(lines, "Birlikte yerleşemeyen en küçük grup kümesi: "), irreducible);
    EXPECT_EQ(HasLine(lines, kExactConflictSmallest), irreducible);
    EXPECT_EQ(HasLine(lines, kExactConflictUntested), !irreducible);
  }
}

}  // namespace
}  // namespace tabloria::testing
