// One commit over several data files, so that a program is saved or restored as a whole. Every new
// file is first written and synced beside its target (or in a staging folder on the same volume);
// then a journal naming them all is written atomically, and only then are they moved over their
// targets. After a crash at any moment the next opening finds either no journal (the old files
// stand, the staged copies are leftovers) or a journal (FinishCommit completes the moves).
#pragma once

#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace tabloria {

class FileCommit {
 public:
  // journal: the commit file of the data root (CommitJournal). REQUIRES: every target lies on the
  // journal's volume.
  explicit FileCommit(std::filesystem::path journal);
  // A commit given up before its journal was written (a full disk while staging, say) removes
  // the copies it staged: nothing of it stays behind until the next opening.
  ~FileCommit();
  FileCommit(const FileCommit&) = delete;
  FileCommit& operator=(const FileCommit&) = delete;

  // Writes bytes as the staged copy of target (a hidden ".NAME.new" beside it; Commit syncs it
  // before the journal names it); the target itself is untouched. Throws DataError(IOError).
  void Stage(const std::filesystem::path& target, std::string_view bytes);

  // Takes a file already written and synced (in a staging folder) as the new content of target.
  void Adopt(const std::filesystem::path& staged, const std::filesystem::path& target);

  // Makes every staged file current; finishes an earlier interrupted commit first. Throws
  // DataError(IOError). A failure after the journal is written leaves the commit to FinishCommit.
  void Commit();

 private:
  // Waits until every copy Stage wrote, and its folder entry, is on the disk.
  void SyncStaged() const;

  std::filesystem::path journal_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves_;  // staged, target
  std::vector<std::filesystem::path> written_;  // the copies Stage wrote
  bool journaled_ = false;
};

// The commit journal of a data root.
std::filesystem::path CommitJournal(const std::filesystem::path& data_root);

// Completes a commit that was interrupted after its journal was written; returns whether there was
// one. Throws DataError: Corruption for an unreadable journal, IOError when a move fails.
bool FinishCommit(const std::filesystem::path& journal);

// While a commit is pending, where the committed content of each target lies (its staged copy,
// when that has not been moved yet); read-only, for inspecting a program without writing.
std::map<std::filesystem::path, std::filesystem::path> PendingContents(
    const std::filesystem::path& journal);

// A new hidden staging folder beside folder (".NAME.restore-N"), on the same volume.
std::filesystem::path MakeStagingFolder(const std::filesystem::path& folder);

// The net backup's package of a program folder and its file list, held only while a net backup or
// restore runs; a killed one leaves them (and a ".part" of the download) for the next opening.
inline constexpr const char* kNetBackupTempZip = "tmpNetBackup.Zip";
inline constexpr const char* kNetBackupTempTxt = "tmpNetBackup.txt";

// Removes what interrupted saves and restores left in the given folders: staged copies and
// temporary files of the data files, staging folders and the net backup's package and list.
// REQUIRES: no commit is pending.
void RemoveLeftovers(const std::vector<std::filesystem::path>& folders);

}  // namespace tabloria
