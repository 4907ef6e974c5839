// Ctrl-C during tabloria-cli otomat --exact: the run ends within seconds, saves the best timetable
// found so far (at least Otomat's) and exits 1 with its Turkish message.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

int PlacedGroups(const std::filesystem::path& home) {
  const CliRun dump = RunCli(home, {"dump", "--kind", "groups"});
  EXPECT_EQ(dump.exit_code, 0) << dump.err;
  int placed = 0;
  for (const auto& g : nlohmann::json::parse(dump.out)) placed += g["Placed"] != 0 ? 1 : 0;
  return placed;
}

TEST(ExactInterruptTest, CtrlCSavesTheBestTimetableFoundAndExitsOne) {
  TempDir home;
  ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "3599"}).exit_code, 0);
  ASSERT_EQ(RunCli(home.path(), {"otomat"}).exit_code, 0);
  const int otomat = PlacedGroups(home.path());
  ASSERT_GT(otomat, 0);

  // Started from Otomat's timetable, the solve of this school is still running after 4 s.
  const auto began = std::chrono::steady_clock::now();
  const CliRun run = RunCli(home.path(), {"otomat", "--exact", "--time-limit", "600"},
                            std::chrono::milliseconds(4000));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
  EXPECT_NE(run.err.find("Kesin Çözüm durduruldu; o ana kadar bulunan en iyi çizelge kaydedildi."),
            std::string::npos)
      << run.err;
  // Generous: "within a few seconds" of Ctrl-C on a loaded machine.
  EXPECT_LT(seconds, 4 + 5.0);
  EXPECT_GE(PlacedGroups(home.path()), otomat);
  const CliRun check = RunCli(home.path(), {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

}  // namespace
}  // namespace tabloria::testing
