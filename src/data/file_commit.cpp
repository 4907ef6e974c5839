/*
 * Replaces a group of files as one step with the help of a journal. Stage writes new contents
 * beside their targets; Commit syncs these copies, lists the moves in the journal, carries them
 * out and removes the journal. If that is cut short once the journal stands, FinishCommit reads
 * the list and completes it; before that point the targets are untouched and the destructor
 * deletes the copies. RemoveLeftovers must run after FinishCommit, since it would also delete
 * staged copies that a journal still names.
 */
#include "data/file_commit.h"

#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "common/deltree.h"
#include "common/failure_text.h"
#include "common/platform.h"
#include "data/data_error.h"
#include "data/published_programmes.h"
#include "data/record_file.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

constexpr std::string_view kHeader = "tabloria-commit 1";
// Marks the list as complete: a journal whose text stops before this line is refused, not carried
// out in part.
constexpr std::string_view kEnd = "end";
constexpr std::string_view kStagingMark = ".restore-";

// Every file a commit may stage, and the journal itself: the names whose leftovers are ours.
constexpr std::array<std::string_view, 13> kOwnNames = {
    "prog.tbr",    "global.prg", "option.tbr", "lesson.tbr", "clss.tbr", "student.tbr", "room.tbr",
    "teacher.tbr", "common.tbr", "table.tbr",  "sizes.tbr",  "commit",   kPublishedFile};

// room.tbr is staged as .room.tbr.new in the same folder, so the move does not cross file systems,
// and IsLeftoverFile recognises the name.
fs::path StagedCopyOf(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + ".new");
}

// Paths are kept relative to the journal's folder, so that a moved home still recovers.
std::string Relative(const fs::path& p, const fs::path& base) {
  fs::path r = p.lexically_normal().lexically_relative(base.lexically_normal());
  // There is no relative form between, for instance, two Windows drives; the absolute path is then
  // stored, and Resolve takes it as it is.
  if (r.empty()) r = fs::absolute(p);
  const std::u8string u = r.generic_u8string();
  const std::string s(u.begin(), u.end());
  // A tab separates the two paths of a move and a line break ends it, so a name containing one
  // could not be read back.
  if (s.find_first_of("\t\n\r") != std::string::npos) {
    throw DataError(ErrorKind::Invalid, p, Explain(Failure::PathNotCommittable));
  }
  return s;
}

fs::path Resolve(const std::string& text, const fs::path& base) {
  const fs::path p(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
  return p.is_absolute() ? p : (base / p).lexically_normal();
}

using Moves = std::vector<std::pair<fs::path, fs::path>>;

// The moves of a journal; nullopt when there is none.
std::optional<Moves> ReadJournal(const fs::path& journal) {
  std::optional<RawFile> f = RawFile::Open(journal);
  if (!f) return std::nullopt;
  std::string text(f->size(), '\0');
  if (!text.empty()) f->Read(text.data(), text.size());
  std::istringstream in(text);
  std::string line;
  const fs::path base = journal.parent_path();
  if (!std::getline(in, line) || line != kHeader) {
    throw DataError(ErrorKind::Corruption, journal, Explain(Failure::NotCommitJournal));
  }
  Moves moves;
  while (std::getline(in, line)) {
    if (line == kEnd) return moves;
    const size_t tab = line.find('\t');
    // Both halves must be non-empty; a line without them leaves the loop and ends in the same
    // error as a missing end line.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) break;
    moves.emplace_back(Resolve(line.substr(0, tab), base), Resolve(line.substr(tab + 1), base));
  }
  throw DataError(ErrorKind::Corruption, journal, Explain(Failure::CommitJournalIncomplete));
}

// A move changes the folder it leaves and the one it enters, so both are synced; the set spares a
// shared folder the repeated wait.
void SyncFolders(const Moves& moves) {
  std::set<fs::path> folders;
  for (const auto& [staged, target] : moves) {
    folders.insert(staged.parent_path());
    folders.insert(target.parent_path());
  }
  for (const fs::path& f : folders) platform::SyncFolder(f);
}

// Moves every staged copy that is still there; a copy already gone was moved before a crash.
void ApplyMoves(const Moves& moves) {
  for (const auto& [staged, target] : moves) {
    std::error_code ec;
    const bool present = fs::exists(staged, ec);
    // Any other error leaves it unknown whether the copy exists. Taking it for absent would skip
    // the move, and the journal would then be removed with that file still old.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      throw DataError(ErrorKind::IOError, staged,
                      Explain(Failure::CannotCompleteSave, SystemFailureText(ec)));
    }
    if (!present) continue;
    try {
      platform::ReplaceFile(staged, target);
    } catch (const fs::filesystem_error& e) {
      throw DataError(ErrorKind::IOError, target,
                      Explain(Failure::CannotCompleteSave, SystemFailureText(e.code())));
    }
  }
  // The moves must be on the disk before a caller removes the journal, or a crash could lose both
  // a move and its record.
  SyncFolders(moves);
}

void RemoveJournal(const fs::path& journal) {
  std::error_code ec;
  fs::remove(journal, ec);
  if (ec)
    throw DataError(ErrorKind::IOError, journal,
                    Explain(Failure::CannotRemove, SystemFailureText(ec)));
  // Makes the removal last. Staged names are the same from one save to the next, so a journal that
  // came back after a crash could move copies meant for a later commit.
  platform::SyncFolder(journal.parent_path());
}

// Accepts the two transfer files by their full names, also with .part added, and otherwise a
// dotted own name followed by .new or .tmp. Whatever follows those four characters is ignored, so
// .room.tbr.tmp12 matches, while room.tbr.new without the dot does not.
bool IsLeftoverFile(const std::string& name) {
  for (const std::string_view transfer : {kNetBackupTempZip, kNetBackupTempTxt}) {
    if (name == transfer || name == std::string(transfer) + ".part") return true;
  }
  const size_t start = name.find_first_not_of('.');
  if (start == 0 || start == std::string::npos) return false;
  const std::string_view rest = std::string_view(name).substr(start);
  for (std::string_view own : kOwnNames) {
    if (rest.size() > own.size() + 3 && rest.substr(0, own.size()) == own) {
      const std::string_view tail = rest.substr(own.size(), 4);
      if (tail == ".new" || tail == ".tmp") return true;
    }
  }
  return false;
}

// Runs a file step, its system error turned into the save's error naming the file.
template <class Step>
void Writing(const fs::path& file, const Step& step) {
  try {
    step();
  } catch (const fs::filesystem_error& e) {
    throw DataError(ErrorKind::IOError, file,
                    Explain(Failure::CannotWrite, SystemFailureText(e.code())));
  }
}

}  // namespace

FileCommit::FileCommit(fs::path journal) : journal_(std::move(journal)) {}

FileCommit::~FileCommit() {
  if (journaled_) return;  // the journal's moves belong to FinishCommit now
  for (const fs::path& p : written_) {
    std::error_code ec;
    fs::remove(p, ec);
  }
}

// A staged copy means nothing until the journal names it, so it is written without waiting for
// the disk; Commit waits for all of them at once before it writes the journal.
void FileCommit::Stage(const fs::path& target, std::string_view bytes) {
  const fs::path staged = StagedCopyOf(target);
  Writing(staged, [&] { platform::WriteFileUnsynced(staged, bytes); });
  written_.push_back(staged);
  moves_.emplace_back(staged, target);
}

// The copy was made elsewhere and is not entered in written_, so SyncStaged and the destructor
// both pass it over. The caller must have brought it to the disk before Commit and must clear it
// away if no commit follows.
void FileCommit::Adopt(const fs::path& staged, const fs::path& target) {
  moves_.emplace_back(staged, target);
}

// Contents first, then the folders that hold their names: after a crash the journal must not point
// to a copy that is missing or incomplete.
void FileCommit::SyncStaged() const {
  std::set<fs::path> folders;
  for (const fs::path& p : written_) {
    Writing(p, [&] { platform::SyncFile(p); });
    folders.insert(p.parent_path());
  }
  for (const fs::path& f : folders) platform::SyncFolder(f);
}

void FileCommit::Commit() {
  // An earlier commit that was cut short is completed first, because the new journal would replace
  // its list of moves.
  FinishCommit(journal_);
  if (moves_.empty()) return;  // nothing to make current: no journal, no waiting for the disk
  SyncStaged();
  const fs::path base = journal_.parent_path();
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [staged, target] : moves_) {
    // With the journal in /h, a target /h/a/room.tbr gives the line a/.room.tbr.new, a tab,
    // a/room.tbr. A path that Relative refuses throws here, before the journal exists, so the
    // targets keep their old contents.
    text += Relative(staged, base) + "\t" + Relative(target, base) + "\n";
  }
  text += std::string(kEnd) + "\n";
  // From the moment the journal stands, the new program is the committed one.
  WriteBytesAtomic(journal_, text);
  // Set before the first move: if one throws, the destructor must leave the remaining copies for
  // FinishCommit. If writing the journal throws, the flag is still false and the copies are
  // deleted.
  journaled_ = true;
  ApplyMoves(moves_);
  RemoveJournal(journal_);
  moves_.clear();
}

fs::path CommitJournal(const fs::path& data_root) {
  return data_root / ".commit";
}

// May itself be interrupted and run again, since moves already made are skipped. False means that
// there was no journal; a damaged one throws and stays in place.
bool FinishCommit(const fs::path& journal) {
  const std::optional<Moves> moves = ReadJournal(journal);
  if (!moves) return false;
  ApplyMoves(*moves);
  RemoveJournal(journal);
  return true;
}

// Lets a reader see the committed state without completing the commit: each target is mapped to
// the staged file that holds its new content. A target without an entry is already current. The
// keys are normalised, so look-ups must normalise their paths too.
std::map<fs::path, fs::path> PendingContents(const fs::path& journal) {
  std::map<fs::path, fs::path> contents;
  if (const std::optional<Moves> moves = ReadJournal(journal)) {
    for (const auto& [staged, target] : *moves) {
      std::error_code ec;
      if (fs::exists(staged, ec)) contents[target.lexically_normal()] = staged;
    }
  }
  return contents;
}

fs::path MakeStagingFolder(const fs::path& folder) {
  std::random_device rd;
  const fs::path parent = folder.parent_path();
  const std::string base = "." + folder.filename().string() + std::string(kStagingMark);
  for (int i = 0; i < 100; ++i) {
    fs::path p = parent / (base + std::to_string(rd()));
    std::error_code ec;
    // create_directory gives false for a name already taken, so a folder of another run is not
    // shared and a new number is drawn. A parent that cannot be written to fails a hundred times
    // and ends in the error below.
    if (fs::create_directory(p, ec)) return p;
  }
  throw DataError(ErrorKind::IOError, parent, Explain(Failure::CannotCreateTemporary));
}

void RemoveLeftovers(const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    std::error_code ec;
    // Names are collected first and removed after the listing, because it is unspecified how a
    // directory_iterator treats entries deleted while it runs.
    std::vector<fs::path> files, staging;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      std::error_code type_ec;
      if (it->is_directory(type_ec)) {
        if (name[0] == '.' && name.find(kStagingMark) != std::string::npos) {
          staging.push_back(it->path());
        }
      } else if (IsLeftoverFile(name)) {
        files.push_back(it->path());
      }
    }
    // A file that cannot be removed is passed over without an error and is found again by the next
    // call.
    for (const fs::path& f : files) fs::remove(f, ec);
    for (const fs::path& d : staging) DelTree(d);
  }
}

}  // namespace tabloria
