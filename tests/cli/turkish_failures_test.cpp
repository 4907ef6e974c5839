// Runs of tabloria-cli that fail, one row each: exit status 1 (2 for a usage error), the reason
// said in Turkish, and no English word left in anything the run printed.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/cli_schools.h"
#include "support/english_words.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::CliRun;
using testing::EnglishWordIn;
using testing::RunCli;

TEST(TurkishFailuresTest, EachFailingRunSpeaksTurkishOnly) {
  testing::TempDir tmp;
  const fs::path home = tmp / "okul";
  ASSERT_EQ(RunCli(home, {"demo", "--students", "40"}).exit_code, 0);
  fs::create_directories(tmp / "klasör");
  testing::WriteFileBytes(tmp / "not.txt", "Ad;Soyad\n1;ALİ\n");

  // A second home whose program lost a list file after it was saved.
  const fs::path broken = tmp / "bozuk";
  ASSERT_EQ(RunCli(broken, {"demo", "--students", "40"}).exit_code, 0);
  fs::remove(broken / "Tabloria" / "01" / "student.tbr");

  struct Row {
    fs::path home;
    std::vector<std::string> args;
    int exit_code;
    std::string words;
  };
  const std::string folder = (tmp / "klasör").string();
  const Row rows[] = {
      {broken, {"otomat"}, 1, "bu dosya yok; programı bir yedekten geri alın"},
      {home, {"print", "--students", "--pdf", folder}, 1, "bu bir klasör, dosya değil"},
      {home, {"print", "--students", "--pdf", (tmp / "yok" / "a.pdf").string()}, 1, "yazılamadı"},
      {home, {"export-xlsx", folder}, 1, "bu bir klasör, dosya değil"},
      {home, {"attendance", folder}, 1, "bu bir klasör, dosya değil"},
      {home,
       {"import-xlsx", "--layout", "elective", (tmp / "not.txt").string()},
       1,
       "Excel çalışma kitabı değil"},
      {home,
       {"import-xlsx", "--layout", "elective", (tmp / "hiç.xlsx").string()},
       1,
       "dosya açılamadı"},
      {home, {"restore", (tmp / "not.txt").string()}, 1, "kullanılabilir bir yedek değil"},
      {home, {"restore", folder}, 1, "bu bir klasör, dosya değil"},
      {home, {"add", "student", "0", "ALİ", "9-A"}, 1, "Öğrenci numarası"},
      {home, {"add", "student", "77", "ALİ", "YOK-SINIF"}, 1, "Bu adla bir sınıf yok"},
      {home, {"add", "lesson", "RESİM", "RSM", "99"}, 1, "1-60 arası haftalık saati"},
      {home, {"demo", "--students", "abc"}, 2, "abc değeri"},
      {home, {"programs", "delete", "9"}, 1, "numaralı program yok"},
  };
  for (const Row& row : rows) {
    std::string what;
    for (const std::string& a : row.args) what += a + " ";
    const CliRun r = RunCli(row.home, row.args);
    EXPECT_EQ(r.exit_code, row.exit_code) << what << ": " << r.err;
    EXPECT_NE(r.err.find(row.words), std::string::npos) << what << ": " << r.err;
    EXPECT_EQ(EnglishWordIn(r.err), "") << what << ": " << r.err;
    EXPECT_EQ(EnglishWordIn(r.out), "") << what << ": " << r.out;
  }
}

// A school whose elective hours were never put on the week map prints empty programmes: the CLI
// says what is missing and where to map it, and the timetable workbook is written with a warning.
TEST(TurkishFailuresTest, ProgrammesWithoutTheWeekMapSayWhereToMapIt) {
  testing::TempDir tmp;
  const fs::path home = tmp / "okul";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"init"},
                                             {"add", "class", "9-a", "6"},
                                             {"add", "lesson", "müzik", "mzk", "2"},
                                             {"add", "teacher", "ayşe"},
                                             {"add", "student", "15", "can", "9-A"}}) {
    ASSERT_EQ(RunCli(home, args).exit_code, 0);
  }
  for (const char* kind : {"--students", "--teachers"}) {
    const CliRun r = RunCli(home, {"print", kind, "--pdf", (tmp / "p.pdf").string()});
    EXPECT_EQ(r.exit_code, 1) << kind;
    if (std::string(kind) == "--students") {
      EXPECT_NE(r.err.find("haftalık haritaya yerleştirilmemiş"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("Program Hazırlama"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(tmp / "p.pdf"));
  }
  const CliRun r = RunCli(home, {"export-xlsx", (tmp / "d.xlsx").string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("\"Ders Programı\" sayfası boş kalır"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(tmp / "d.xlsx"));
}

// Nine students split into groups of five and four never reach the least group size of ten: Otomat
// and "Kesin Çözüm" name the minimum, the share and the settings to change.
TEST(TurkishFailuresTest, AGroupBelowTheLeastSizeNamesTheMinimum) {
  testing::TempDir tmp;
  const fs::path home = tmp / "okul";
  std::vector<std::vector<std::string>> steps{{"init"}};
  for (const std::vector<std::string>& step : testing::NineStudentsInTwoGroupsSteps()) {
    steps.push_back(step);
  }
  for (const std::vector<std::string>& args : steps) {
    const CliRun r = RunCli(home, args);
    ASSERT_EQ(r.exit_code, 0) << args[0] << ": " << r.err;
  }
  for (const std::vector<std::string>& run :
       {std::vector<std::string>{"otomat"}, std::vector<std::string>{"otomat", "--exact"}}) {
    const CliRun r = RunCli(home, run);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("En az 10 öğrenci gerekiyor; bu gruba en çok 5 öğrenci düşüyor"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("en az öğrenci sayısını"), std::string::npos) << r.out;
    EXPECT_EQ(EnglishWordIn(r.out + r.err), "") << r.out << r.err;
  }
}

}  // namespace
}  // namespace tabloria
