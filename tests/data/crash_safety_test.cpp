// A save killed at any moment leaves the whole old or the whole new program: the next opening
// finds every data file of one generation, a program that checks clean, and no leftovers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "data/data_error.h"
#include "data/file_commit.h"
#include "data/program_checks.h"
#include "data/program_versions.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::FileSet;

class CrashSafety : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  Folders folders = Folders::Under(tmp.path());
  FileSet versions[2];

  void SetUp() override {
    for (int v = 0; v < 2; ++v) {
      TIOObj io(folders);
      io.LoadAll();
      testing::MakeVersion(io, v);
      io.SaveAll();
      versions[v] = testing::DataFiles(folders.Home);
    }
    ASSERT_EQ(versions[0].size(), 11u);
    for (const auto& [name, bytes] : versions[0]) {
      ASSERT_TRUE(bytes != versions[1][name]) << name << " must differ between the versions";
    }
  }

  // Opens the home after a kill: one generation, nothing for check to report, no leftovers.
  void ExpectOneWholeGeneration(int kill_no) {
    TIOObj io(folders);
    ASSERT_NO_THROW(io.LoadAll()) << "after kill " << kill_no;
    EXPECT_NE(testing::GenerationOf(testing::DataFiles(folders.Home), versions), -1)
        << "files of two saves side by side after kill " << kill_no;
    for (const Problem& p : CheckProgram(io))
      ADD_FAILURE() << p.Text() << " after kill " << kill_no;
    EXPECT_EQ(testing::HiddenEntries(folders.Home), std::vector<std::string>{})
        << "after kill " << kill_no;
  }
};

TEST_F(CrashSafety, KilledSavesLeaveOneWholeGeneration) {
  std::mt19937 rng(42);
  for (int kill_no = 0; kill_no < 250; ++kill_no) {
    if (kill_no < 200) {
      testing::KillAtRandom(rng, 2000, 40000, [&] {
        TIOObj io(folders);
        io.LoadAll();
        for (int v = 0;; v ^= 1) {
          testing::MakeVersion(io, v);
          io.SaveAll();
        }
      });
    } else {  // right after lesson.tbr is replaced, the other files not yet
      TIOObj io(folders);
      io.LoadAll();
      testing::MakeVersion(io, io.Table.GroupMin == 5 ? 1 : 0);
      testing::KillWhenReplaced(folders.DataRoot / "01" / "lesson.tbr", [&] { io.SaveAll(); });
    }
    ExpectOneWholeGeneration(kill_no);
    if (HasFailure()) return;
  }
}

// A disk that fills up part-way through a save (here: no file may grow beyond 1 MB, and
// lesson.tbr needs 1.7 MB) fails the save before any file is replaced.
TEST_F(CrashSafety, SaveThatRunsOutOfSpaceLeavesTheOldProgram) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    TIOObj io(folders);
    io.LoadAll();
    testing::MakeVersion(io, 0);
    const rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      io.SaveAll();
    } catch (const DataError&) {
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the save did not fail";
  EXPECT_TRUE(testing::DataFiles(folders.Home) == versions[1]);
  // The copies staged before the disk filled up are gone at once, not at the next opening.
  EXPECT_EQ(testing::HiddenEntries(folders.Home), std::vector<std::string>{});
  ExpectOneWholeGeneration(0);
  EXPECT_TRUE(testing::DataFiles(folders.Home) == versions[1]);
}

// A save that fails between two replacements (here a folder stands where student.tbr belongs)
// leaves its journal: no opening may show the mixed files, `check` reads the program as the save
// will finish it, and the first opening that can finish it does.
TEST_F(CrashSafety, SaveStoppedBetweenReplacementsIsFinishedByTheNextOpening) {
  const fs::path student = folders.DataRoot / "01" / "student.tbr";
  {
    TIOObj io(folders);
    io.LoadAll();
    testing::MakeVersion(io, 1);
    io.SaveAll();
    testing::MakeVersion(io, 0);
    fs::remove(student);
    fs::create_directories(student / "in-the-way");
    EXPECT_THROW(io.SaveAll(), DataError);
  }
  EXPECT_TRUE(fs::exists(CommitJournal(folders.DataRoot)));
  EXPECT_EQ(testing::ReadFileBytes(folders.DataRoot / "01" / "lesson.tbr"),
            versions[0]["Tabloria/01/lesson.tbr"]);  // already replaced
  EXPECT_EQ(testing::ReadFileBytes(folders.DataRoot / "01" / "table.tbr"),
            versions[1]["Tabloria/01/table.tbr"]);  // not yet

  TIOObj seen(folders);
  seen.LoadForInspection();
  EXPECT_EQ(seen.Option.SchoolName3.get(), "OKUL A");
  EXPECT_EQ(seen.Table.GroupMin, 5);
  EXPECT_EQ(seen.Students.items.size(), 1u);

  // A reader that may write nothing reads the same and leaves the journal for a writer.
  TIOObj reader(folders);
  reader.LoadForReading();
  EXPECT_EQ(reader.Option.SchoolName3.get(), "OKUL A");
  EXPECT_EQ(reader.Table.GroupMin, 5);
  EXPECT_EQ(reader.Students.items.size(), 1u);
  EXPECT_THROW(reader.SaveAll(), DataError);

  EXPECT_THROW(TIOObj(folders).LoadAll(), DataError);
  EXPECT_TRUE(fs::exists(CommitJournal(folders.DataRoot)));

  fs::remove_all(student);
  ExpectOneWholeGeneration(0);
  EXPECT_EQ(testing::DataFiles(folders.Home), versions[0]);
}

}  // namespace
}  // namespace tabloria
