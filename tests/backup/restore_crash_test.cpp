// A restore killed at any moment leaves the whole old or the whole restored program: the next
// opening finds the ten files of one backup, a program that checks clean, and no leftovers.
#include <gtest/gtest.h>

#include <fstream>

#include "backup/backup_file.h"
#include "backup/local_backup.h"
#include "data/file_commit.h"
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
  ASSERT_EQ(versions[0].size(), 10u);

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

// A net backup or restore killed while it downloads or packs leaves its package, its list and the
// download's ".part" in the program folder: the next opening removes them, not the next net
// operation.
TEST(RestoreCrashSafety, AKilledNetTransferLeavesNothingPastTheNextOpening) {
  testing::TempDir tmp;
  const Folders folders = Folders::Under(tmp.path() / "k");
  {
    TIOObj io(folders);
    io.LoadAll();
    io.SaveAll();
  }
  const fs::path folder = folders.DataRoot / "01";
  const std::vector<fs::path> left = {folder / kNetBackupTempZip, folder / kNetBackupTempTxt,
                                      folder / (std::string(kNetBackupTempZip) + ".part")};
  const FileSet before = testing::DataFiles(folder);
  for (const fs::path& p : left) testing::WriteFileBytes(p, "PK\3\4 yarım");
  TIOObj io(folders);
  io.LoadAll();
  for (const fs::path& p : left) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_EQ(testing::DataFiles(folder), before);
}

// "Programı Aç" saves with the new program marked current; a save stopped after its journal and
// before its first move (here a folder stands where prog.tbr belongs) is finished before a restore
// chooses its folder, so the backup lands in the program that is open afterwards.
TEST(RestoreCrashSafety, RestoreAfterAnUnfinishedSaveGoesToTheProgramThatIsThenOpen) {
  testing::TempDir tmp;
  const Folders folders = Folders::Under(tmp.path() / "k");
  const fs::path backup = tmp.path() / "other.zip";
  TIOObj io(folders);
  io.LoadAll();
  testing::MakeVersion(io, 1);
  io.SaveAll();
  Pack(folders.DataRoot / "01", backup);
  const FileSet restored = testing::DataFiles(folders.DataRoot / "01");

  testing::MakeVersion(io, 0);
  ProgType second = io.Progs.items.front();
  second.No = 2;
  second.Current = 0;
  io.Progs.items.push_back(second);
  io.Progs.Reindex();
  io.SaveAll();
  const FileSet kept = testing::DataFiles(folders.DataRoot / "01");

  const fs::path catalogue = io.ProgramFile();
  const std::string old_catalogue = testing::ReadFileBytes(catalogue);
  for (ProgType& p : io.Progs.items) p.Current = p.No == 2 ? 1 : 0;
  fs::remove(catalogue);
  fs::create_directories(catalogue / "in-the-way");
  EXPECT_THROW(io.SaveAll(), DataError);
  fs::remove_all(catalogue);
  { std::ofstream(catalogue, std::ios::binary) << old_catalogue; }
  ASSERT_TRUE(fs::exists(CommitJournal(folders.DataRoot)));

  RestoreBackup(CurrentProgramFolder(folders), backup);

  TIOObj after(folders);
  after.LoadAll();
  EXPECT_EQ(after.CurrentProgNo, 2);
  EXPECT_EQ(after.ProgramFolder, folders.DataRoot / "02");
  EXPECT_TRUE(testing::DataFiles(folders.DataRoot / "02") == restored);
  EXPECT_TRUE(testing::DataFiles(folders.DataRoot / "01") == kept);
}

}  // namespace
}  // namespace tabloria
