// Who may read what the program writes: the base folder and every file of the program's own
// (data files, backups, the lock) belong to their owner alone, whatever the umask; a workbook or
// PDF the user names is created as usual and, when it replaces a file, keeps that file's mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::RunCli;

unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class FileModes : public ::testing::Test {
 protected:
  void SetUp() override { old_umask = ::umask(022); }
  void TearDown() override { ::umask(old_umask); }

  void Run(const std::vector<std::string>& args) {
    const testing::CliRun r = RunCli(home, args);
    ASSERT_EQ(r.exit_code, 0) << args[0] << ": " << r.err;
  }
  // Every folder under K is the owner's; every file the program keeps there is 0600.
  void ExpectHomePrivate(const std::string& after) {
    EXPECT_EQ(ModeOf(home), 0700u) << after;
    for (const auto& e : fs::recursive_directory_iterator(home)) {
      if (e.is_directory()) continue;
      EXPECT_EQ(ModeOf(e.path()), 0600u) << after << ": " << e.path();
    }
  }

  mode_t old_umask = 0;
  testing::TempDir tmp;
  fs::path home = tmp / "k";
  fs::path out = tmp / "out";
};

TEST_F(FileModes, ProgramFilesAndBackupsAreTheOwnersWhateverTheUmask) {
  fs::create_directories(out);
  const std::vector<std::vector<std::string>> steps{
      {"init"},         {"demo", "--students", "40", "--seed", "3"},
      {"otomat"},       {"backup", (out / "yedek.zip").string()},
      {"daily-backup"},
  };
  for (const auto& s : steps) {
    Run(s);
    ExpectHomePrivate(s[0]);
  }
  EXPECT_EQ(ModeOf(out / "yedek.zip"), 0600u);
}

TEST_F(FileModes, NamedOutputsAreUsualAndAReplacedFileKeepsItsMode) {
  fs::create_directories(out);
  Run({"init"});
  Run({"demo", "--students", "20", "--seed", "3"});
  Run({"otomat"});
  const fs::path book = out / "program.xlsx", pdf = out / "program.pdf";
  const std::vector<std::vector<std::string>> outputs{
      {"export-xlsx", book.string()},
      {"print", "--students", "--pdf", pdf.string()},
  };
  for (const auto& o : outputs) {
    const fs::path file = o.back();
    Run(o);
    EXPECT_EQ(ModeOf(file), 0644u) << o[0];
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    Run(o);
    EXPECT_EQ(ModeOf(file), 0640u) << o[0] << " replaced";
    ExpectHomePrivate(o[0]);
  }
}

}  // namespace
}  // namespace tabloria
