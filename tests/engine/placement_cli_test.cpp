// tabloria-cli demo, otomat and arrange on a fresh home: the report, the budget option, the
// reasons of unplaced groups, the refusal of arrange and a clean stop on Ctrl-C.
#include <gtest/gtest.h>

#include <chrono>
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

// The desktop's first start and demo --if-empty share one rule: classes or students without
// lessons are a school already.
TEST(PlacementCliTest, DemoIfEmptyKeepsASchoolThatHasOnlyClasses) {
  TempDir home;
  ASSERT_EQ(RunCli(home.path(), {"add", "class", "9A", "4"}).exit_code, 0);
  const std::string before = ProgramFiles(home.path());
  ASSERT_EQ(RunCli(home.path(), {"demo", "--if-empty"}).exit_code, 0);
  EXPECT_TRUE(ProgramFiles(home.path()) == before);
}

TEST(PlacementCliTest, BoundedOtomatWritesTheLiteralFilesAndTakesOnlyAPositiveBudget) {
  std::string files[2];
  for (const bool literal : {true, false}) {
    TempDir home;
    ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "200", "--seed", "5"}).exit_code, 0);
    const CliRun run = RunCli(home.path(), literal ? std::vector<std::string>{"otomat", "--literal"}
                                                   : std::vector<std::string>{"otomat"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    files[literal] = ProgramFiles(home.path());
    if (!literal) {
      EXPECT_EQ(RunCli(home.path(), {"otomat", "--budget", "0"}).exit_code, 2);
      EXPECT_EQ(RunCli(home.path(), {"otomat", "--budget", "500"}).exit_code, 0);
    }
  }
  EXPECT_TRUE(files[0] == files[1]);
}

TEST(PlacementCliTest, OtomatPrintsWhyGroupsStayUnplacedAndArrangeRefuses) {
  TempDir home;
  // More groups than the grid's sixty elective classes hold.
  ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "3000"}).exit_code, 0);
  const CliRun otomat = RunCli(home.path(), {"otomat"});
  ASSERT_EQ(otomat.exit_code, 0) << otomat.err;
  EXPECT_NE(otomat.out.find("Kalan: 39"), std::string::npos) << otomat.out;
  EXPECT_NE(otomat.out.find("-1: Açık hücrelerin hepsi dolu"), std::string::npos) << otomat.out;
  const std::string saved = ProgramFiles(home.path());
  const CliRun arrange = RunCli(home.path(), {"arrange"});
  EXPECT_EQ(arrange.exit_code, 1);
  EXPECT_NE(arrange.err.find("Yerleşmeyen grup var: önce bütün grupları yerleştirin."),
            std::string::npos);
  EXPECT_TRUE(ProgramFiles(home.path()) == saved);
}

TEST(PlacementCliTest, CtrlCStopsOtomatAndSavesTheGroupsPlacedSoFar) {
  TempDir home;
  ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "3000"}).exit_code, 0);
  const std::string before = ProgramFiles(home.path());
  // The literal search never ends on this school: it deepens every hopeless group to level 50.
  const CliRun run = RunCli(home.path(), {"otomat", "--literal"}, std::chrono::milliseconds(3000));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("Otomat durduruldu"), std::string::npos) << run.err;
  // How far it got in 3 s depends on the machine; what it placed is saved whole.
  const size_t at = run.out.find("Yerleşen: ");
  ASSERT_NE(at, std::string::npos) << run.out;
  EXPECT_GT(std::stoi(run.out.substr(at + 10)), 0) << run.out;
  EXPECT_FALSE(ProgramFiles(home.path()) == before);
  EXPECT_EQ(RunCli(home.path(), {"check"}).exit_code, 0);
}

}  // namespace
}  // namespace tabloria::testing
