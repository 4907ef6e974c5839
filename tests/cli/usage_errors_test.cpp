// Usage errors of tabloria-cli, one row each: exit status 2 and the parser's complaint said in
// Turkish, naming the option and the value, with none of the parser's English left.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

using testing::CliRun;
using testing::RunCli;

TEST(UsageErrorsTest, EachUsageErrorIsSaidInTurkish) {
  testing::TempDir tmp;
  struct Row {
    std::vector<std::string> args;
    std::string words;
  };
  const Row rows[] = {
      {{}, "Bir komut gerekli"},
      {{"demo", "--students", "abc"}, "--students: abc değeri"},
      {{"demo", "--students", "0"}, "--students: 0 değeri 1 ile 3599 arasında olmalı."},
      {{"otomat", "--exact", "--clear"}, "birlikte kullanılamaz"},
      {{"otomat", "--time-limit", "5"}, "yalnızca --exact ile birlikte kullanılabilir"},
      {{"split", "RESİM"}, "gerekli"},
      {{"init", "fazla"}, "Beklenmeyen argüman: fazla"},
      {{"dump", "--kind", "hepsi"}, "--kind: hepsi değeri şunlardan biri olmalı"},
      {{"bilinmeyen"}, "Bir komut gerekli"},
      {{"print", "--pdf", "a.pdf"}, "Şunlardan tam biri gerekli: --students,--teachers."},
  };
  const char* english[] = {"required", "Value",      " not ",    "expected", "excludes", "requires",
                           "Could",    "subcommand", "Run with", "range",    "argument"};
  for (const Row& row : rows) {
    std::string what;
    for (const std::string& a : row.args) what += a + " ";
    const CliRun r = RunCli(tmp.path(), row.args);
    EXPECT_EQ(r.exit_code, 2) << what << ": " << r.err;
    EXPECT_NE(r.err.find(row.words), std::string::npos) << what << ": " << r.err;
    for (const char* word : english) {
      EXPECT_EQ(r.err.find(word), std::string::npos) << what << ": " << r.err;
    }
  }
}

// A number is decimal digits: hexadecimal, exponents, signs, "nan" and "inf" are usage errors
// before anything is opened, and so is a value outside the option's range.
TEST(UsageErrorsTest, OnlyDecimalNumbersInRangeAreTaken) {
  testing::TempDir tmp;
  const std::vector<std::vector<std::string>> rows{
      {"otomat", "--exact", "--time-limit", "nan"},
      {"otomat", "--exact", "--time-limit", "inf"},
      {"otomat", "--exact", "--time-limit", "-inf"},
      {"otomat", "--exact", "--time-limit", "0x10"},
      {"otomat", "--exact", "--time-limit", "1e3"},
      {"otomat", "--exact", "--time-limit", "86400.5"},
      {"otomat", "--exact", "--time-limit", "0.05"},
      {"otomat", "--budget", "0x10"},
      {"otomat", "--budget", "-5"},
      {"otomat", "--budget", "1e3"},
      {"otomat", "--budget", "99999999999999999999999"},
      {"demo", "--students", "0x10"},
      {"demo", "--seed", "0x10"},
      {"arrange", "--depth", "+2"},
      {"split", "RESİM", "0x2"},
      {"print", "--students", "--only", "0x1"},
      {"print", "--students", "--from", "-1"},
  };
  for (const auto& args : rows) {
    const CliRun r = RunCli(tmp.path(), args);
    EXPECT_EQ(r.exit_code, 2) << args[args.size() - 2] << " " << args.back() << ": " << r.err;
    EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Value"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "Tabloria" / "prog.tbr"));
}

}  // namespace
}  // namespace tabloria
