// A restore killed at any moment leaves the whole old or the whole restored program: the next
// opening finds the nine files of one backup, a program that checks clean, and no leftovers.
#include <gtest/gtest.h>

#include "backup/backup_file.h"
#include "data/program_checks.h"
#include "data/program_versions.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::FileSet;

TEST(RestoreCrashSafety, KilledRestoresLeaveOneWholeGeneration) {
  testing::TempDir tmp;
  const Folders folders = Folders::Under(tmp.path() / "k");
  const fs::path folder = folders.DataRoot / "01";
  FileSet versions[2];
  fs::path backups[2];
  for (int v = 0; v < 2; ++v) {
    TIOObj io(folders);
    io.LoadAll();
    testing::MakeVersion(io, v);
    io.SaveAll();
    backups[v] = tmp.path() / ("v" + std::to_string(v) + ".zip");
    Pack(folder, backups[v]);
    versions[v] = testing::DataFiles(folder);
  }
  ASSERT_EQ(versions[0].size(), 9u);

  std::mt19937 rng(7);
  for (int kill_no = 0; kill_no < 250; ++kill_no) {
    if (kill_no < 200) {
      testing::KillAtRandom(rng, 2000, 60000, [&] {
        for (int v = 0;; v ^= 1) Unpack(folder, backups[v]);
      });
    } else {  // right after lesson.tbr is replaced, the other files not yet
      const int other = testing::DataFiles(folder) == versions[0] ? 1 : 0;
      testing::KillWhenReplaced(folder / "lesson.tbr", [&] { Unpack(folder, backups[other]); });
    }
    TIOObj io(folders);
    ASSERT_NO_THROW(io.LoadAll()) << "after kill " << kill_no;
    ASSERT_NE(testing::GenerationOf(testing::DataFiles(folder), versions), -1)
        << "files of two backups side by side after kill " << kill_no;
    for (const Problem& p : CheckProgram(io))
      ADD_FAILURE() << p.Text() << " after kill " << kill_no;
    ASSERT_EQ(testing::HiddenEntries(folders.Home), std::vector<std::string>{})
        << "after kill " << kill_no;
  }
}

}  // namespace
}  // namespace tabloria
