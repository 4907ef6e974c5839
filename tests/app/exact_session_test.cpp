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

TEST(ExactSessionTest, OverFullSchoolReachesItsBoundAndNamesTheGroupsInConflict) {
  for (const int extra : {1, 3}) {
    TIOObj io(Folders::Under("/nonexistent")), otomat_io(Folders::Under("/nonexistent"));
    for (TIOObj* school : {&io, &otomat_io}) {
      FillDemoSchool(*school, {40, 1});
      CloseCellsForOverflow(*school, extra);
    }
    RunHooks hooks;
    PreparationSession otomat(otomat_io, hooks);
    const int otomat_placed = otomat.Otomat({}).figures.placed;
    PreparationSession session(io, hooks);
    const ExactResult r = RunExactPlacement(session, {20, 20});
    EXPECT_GE(r.placed, otomat_placed) << extra;
    EXPECT_LE(r.placed, r.total - extra) << extra;
    EXPECT_EQ(r.bound, r.placed) << extra;
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(CheckProgram(io).empty());
    ASSERT_FALSE(r.conflict.groups.empty());
    // A group that cannot stand with the placed ones is in the set, and the set is more than it.
    EXPECT_GT(r.conflict.groups.size(), 1u);

    const std::vector<std::string> lines = ExactReportLines(io, r);
    EXPECT_TRUE(HasLine(lines, "Yerleşen: " + std::to_string(r.placed) + " (en fazla " +
                                   std::to_string(r.bound) + " grup yerleşebilir)"));
    EXPECT_TRUE(HasLine(lines, kExactBest));
    EXPECT_TRUE(HasLine(lines, "Birlikte yerleşemeyen gruplar: "));
  }
}

}  // namespace
}  // namespace tabloria::testing
