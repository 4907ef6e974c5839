// tabloria-cli otomat --exact on a fresh demo school: the report with the proven bound beside
// "Yerleşen", a program that passes check afterwards, and the refusal of a bad time limit.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

TEST(ExactCliTest, ExactRunReportsTheBoundAndLeavesAProgramThatPassesCheck) {
  TempDir home;
  ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "120", "--seed", "3"}).exit_code, 0);
  const CliRun exact = RunCli(home.path(), {"otomat", "--exact", "--time-limit", "60"});
  ASSERT_EQ(exact.exit_code, 0) << exact.err;
  EXPECT_NE(exact.out.find("Toplam: "), std::string::npos);
  EXPECT_NE(exact.out.find(" grup yerleşebilir)"), std::string::npos) << exact.out;
  EXPECT_NE(exact.out.find("Kalan: 0"), std::string::npos) << exact.out;
  EXPECT_NE(exact.out.find("Bu çizelge olabilecek en iyi çizelgedir."), std::string::npos);
  const CliRun check = RunCli(home.path(), {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;

  for (const char* bad : {"0", "-3", "x"}) {
    EXPECT_EQ(RunCli(home.path(), {"otomat", "--exact", "--time-limit", bad}).exit_code, 2) << bad;
  }
  // Options of the search mean nothing to the exact mode, and its limit nothing to the search.
  EXPECT_EQ(RunCli(home.path(), {"otomat", "--exact", "--clear"}).exit_code, 2);
  EXPECT_EQ(RunCli(home.path(), {"otomat", "--exact", "--budget", "5"}).exit_code, 2);
  EXPECT_EQ(RunCli(home.path(), {"otomat", "--time-limit", "5"}).exit_code, 2);
}

}  // namespace
}  // namespace tabloria::testing
