// tabloria-cli demo, otomat and arrange on a fresh home.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

// The bytes of every data file of the current program.
std::string ProgramFiles(const std::filesystem::path& home) {
  std::string out;
  for (const auto& f : std::filesystem::recursive_directory_iterator(home / "Tabloria")) {
    if (f.path().extension() == ".tbr") out += ReadFileBytes(f.path());
  }
  return out;
}

TEST(PlacementCliTest, DemoOtomatAndArrangeReportAndSave) {
  TempDir home;
  ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "120", "--seed", "3"}).exit_code, 0);
  const std::string before = ProgramFiles(home.path());
  // A program with lessons keeps them.
  ASSERT_EQ(RunCli(home.path(), {"demo", "--if-empty"}).exit_code, 0);
  EXPECT_TRUE(ProgramFiles(home.path()) == before);

  const CliRun otomat = RunCli(home.path(), {"otomat"});
  ASSERT_EQ(otomat.exit_code, 0) << otomat.err;
  EXPECT_NE(otomat.out.find("Toplam: "), std::string::npos);
  EXPECT_NE(otomat.out.find("Kalan: 0"), std::string::npos);
  EXPECT_NE(otomat.out.find("Yerleşmeyen öğrenci: 0"), std::string::npos);
  EXPECT_FALSE(ProgramFiles(home.path()) == before);

  const CliRun arrange = RunCli(home.path(), {"arrange", "--depth", "2"});
  ASSERT_EQ(arrange.exit_code, 0) << arrange.err;
  EXPECT_NE(arrange.out.find("Toplam Düzensizlik: "), std::string::npos);
  EXPECT_NE(arrange.out.find("Taşıma Adedi: "), std::string::npos);
  EXPECT_EQ(RunCli(home.path(), {"arrange", "--depth", "6"}).exit_code, 2);
  EXPECT_EQ(RunCli(home.path(), {"demo", "--students", "0"}).exit_code, 2);
}

}  // namespace
}  // namespace tabloria::testing
