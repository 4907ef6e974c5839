#include "data/io_obj.h"

#include <map>

#include "common/failure_text.h"
#include "common/text.h"
#include "data/data_error.h"
#include "data/file_commit.h"
#include "data/record_checks.h"
#include "data/record_defaults.h"
#include "data/record_file.h"
#include "data/store_ops.h"

namespace fs = std::filesystem;

namespace tabloria {

// What reading a program found besides the records: which files are missing or incomplete.
struct ReadReport {
  bool prog_missing = false;
  bool default_program = false;
  bool option_rewrite = false;
  bool option_short = false;
  bool table_missing = false;
  bool table_empty = false;
  bool global_missing = false;
  bool global_empty = false;
  bool saved_before = false;  // some list or timetable file of the program exists
  std::vector<fs::path> missing_lists;
  std::vector<fs::path> partial;  // files that end in a partial record
  // List files with some bytes but not one whole record: the list is lost, not empty.
  std::vector<fs::path> short_lists;
  // Why published.tbr could not be read ("" when it was, or is missing).
  std::string published_damage;
  // While an interrupted commit is pending: where the committed content of a file lies.
  std::map<fs::path, fs::path> pending;

  fs::path Source(const fs::path& p) const {
    auto it = pending.find(p.lexically_normal());
    return it == pending.end() ? p : it->second;
  }
};

namespace {

template <class R>
void ReadList(RecordList<R>& list, const fs::path& folder, ReadReport& report) {
  const fs::path path = folder / RecordFile<R>::kName;
  const fs::path source = report.Source(path);
  auto records = ReadRecords<R>(source);
  if (records) {
    list.items = std::move(*records);
    report.saved_before = true;
    std::error_code ec;
    const auto size = fs::file_size(source, ec);
    if (!ec && size > 0 && size < sizeof(R)) {
      report.short_lists.push_back(path);
    } else if (!ec && size % sizeof(R) != 0) {
      report.partial.push_back(path);
    }
  } else {
    list.items.clear();
    report.missing_lists.push_back(path);
  }
  list.Reindex();
}

// Reads the first record; returns false (and leaves r) when the file is missing or has none.
template <class R>
bool ReadSingle(const fs::path& path, R& r, bool& missing, bool& empty) {
  std::optional<RawFile> f = RawFile::Open(path);
  missing = !f;
  empty = f && f->size() < sizeof(R);
  if (!f || empty) return false;
  f->Read(&r, sizeof(R));
  return true;
}

ProgType DefaultProgram(const ProgList& progs, const Date& today) {
  ProgType p;
  NewRecord(progs, p, today);
  p.EduYear.set(DefaultEduYear(today));
  p.Name.set("SEÇMELİ DERS PROGRAMI");
  p.Current = 1;
  return p;
}

// The files of one program folder: options, the six lists and the timetable.
void ReadProgramFolder(TIOObj& io, const fs::path& folder, ReadReport& report) {
  bool missing = false;
  if (!ReadSingle(report.Source(folder / "option.tbr"), io.Option, missing, report.option_short)) {
    InitOptions(io.Option);
    report.option_rewrite = true;
  }
  ReadList(io.Lessons, folder, report);
  ReadList(io.Classes, folder, report);
  ReadList(io.Students, folder, report);
  ReadList(io.Rooms, folder, report);
  ReadList(io.Teachers, folder, report);
  ReadList(io.Groups, folder, report);
  if (!ReadSingle(report.Source(folder / "table.tbr"), io.Table, report.table_missing,
                  report.table_empty)) {
    InitTable(io.Table);
  }
  // A program saved before programmes were tracked has no such file: nothing was handed out.
  io.Published.Clear();
  if (std::optional<RawFile> f = RawFile::Open(report.Source(folder / kPublishedFile))) {
    if (f->size() > kMaxPublishedRecords * kPublishedRecordBytes) {
      report.published_damage = "dosya olabileceğinden büyük";
    } else {
      std::string bytes(f->size(), '\0');
      if (!bytes.empty()) f->Read(bytes.data(), bytes.size());
      try {
        io.Published = PublishedProgrammes::FromBytes(bytes);
      } catch (const std::invalid_argument& e) {
        report.published_damage = e.what();
      }
    }
  }
  report.saved_before = report.saved_before || !report.table_missing;
}

void ReadProgram(TIOObj& io, ReadReport& report) {
  auto progs = ReadRecords<ProgType>(report.Source(io.ProgramFile()));
  report.prog_missing = !progs;
  io.Progs.items = progs ? std::move(*progs) : RecordVector<ProgType>{};
  io.Progs.Reindex();
  if (io.Progs.items.empty()) {
    AddRecord(io.Progs, DefaultProgram(io.Progs, io.TodayDate()));
    report.default_program = true;
  }
  io.FindProgramFolder();
  ReadProgramFolder(io, io.ProgramFolder, report);
  if (!ReadSingle(report.Source(io.folders.GlobalFile), io.Global, report.global_missing,
                  report.global_empty)) {
    InitGlobal(io.Global);
  }
}

// The first problem found, as the error of an opening.
[[noreturn]] void ThrowProblems(const std::vector<Problem>& problems, const fs::path& path) {
  const Problem& p = problems.front();
  throw DataError(ErrorKind::Corruption, path,
                  Explain(Failure::DamagedRecord,
                          "kayıt " + std::to_string(p.record) + ", alan " + p.field + ": " +
                              p.message + (problems.size() > 1 ? "; başka sorunlar da var" : "")));
}

// A program that was saved before never loses a list silently: its missing file stops the opening.
void RefuseMissingFiles(const ReadReport& report, const fs::path& folder) {
  // Taking a list without one whole record as empty would let the next save (or a rebuild)
  // drop every reference to it: it is refused like a missing one.
  if (!report.short_lists.empty()) {
    throw DataError(ErrorKind::IOError, report.short_lists.front(),
                    Explain(Failure::NoCompleteRecord));
  }
  if (!report.saved_before) return;
  std::vector<fs::path> missing = report.missing_lists;
  if (report.table_missing) missing.push_back(folder / "table.tbr");
  if (missing.empty()) return;
  throw DataError(ErrorKind::NotFound, missing.front(), Explain(Failure::ProgramFileMissing));
}

std::string ReadWhole(const fs::path& path) {
  std::optional<RawFile> f = RawFile::Open(path);
  std::string bytes(f ? f->size() : 0, '\0');
  if (!bytes.empty()) f->Read(bytes.data(), bytes.size());
  return bytes;
}

// Keeps the original bytes of a file the opening will shorten or rewrite in NAME.damaged (or
// NAME.damagedN when an earlier copy holds other bytes; an equal copy is reused, so that opening
// the same damaged file again adds nothing). Returns the note that tells the user.
std::string KeepDamagedCopy(const fs::path& path, const std::string& why) {
  const std::string bytes = ReadWhole(path);
  fs::path copy;
  bool kept = false;
  for (int i = 1; i < 100 && !kept; ++i) {
    copy = path;
    copy += ".damaged" + (i == 1 ? std::string() : std::to_string(i));
    std::error_code ec;
    if (!fs::exists(copy, ec)) {
      WriteBytesAtomic(copy, bytes);
      kept = true;
    } else {
      kept = ReadWhole(copy) == bytes;
    }
  }
  if (!kept) throw DataError(ErrorKind::IOError, path, Explain(Failure::NoFreeCopyName));
  return path.string() + ": " + why + "; dosyanın özgün baytları " + copy.string() +
         " dosyasında saklandı";
}

std::string PublishedDamageNote(const std::string& why) {
  return "dağıtılan programların kaydı okunamadı (" + why +
         "); değişiklikler bir sonraki dağıtımdan sonra yeniden izlenir";
}

template <class R>
void StageRecords(FileCommit& commit, const fs::path& path, const R* records, size_t count) {
  commit.Stage(path, std::string_view(reinterpret_cast<const char*>(records), count * sizeof(R)));
}

template <class R, class A>
void StageRecords(FileCommit& commit, const fs::path& path, const std::vector<R, A>& records) {
  StageRecords(commit, path, records.data(), records.size());
}

void CreateFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec)
    throw DataError(ErrorKind::IOError, p,
                    Explain(Failure::CannotCreateFolder, SystemFailureText(ec)));
}

}  // namespace

TIOObj::TIOObj(Folders f) : folders(std::move(f)) {
  InitOptions(Option);
  InitTable(Table);
  InitGlobal(Global);
  ProgramFolder = ProgramFolderOf(folders, CurrentProgNo);
}

Date TIOObj::TodayDate() const {
  return today_ ? *today_ : Today();
}

std::string DefaultEduYear(const Date& today) {
  const int y = today.month >= 7 ? today.year : today.year - 1;
  return std::to_string(y) + "-" + std::to_string(y + 1);
}

fs::path ProgramFolderOf(const Folders& folders, int no) {
  return folders.DataRoot / PadZero(no, 2);
}

std::unique_ptr<TIOObj> CatalogueOnDisk(const Folders& folders) {
  auto io = std::make_unique<TIOObj>(folders);
  io->state_ = TIOObj::State::NotOpened;
  if (auto progs = ReadRecords<ProgType>(io->ProgramFile())) io->Progs.items = std::move(*progs);
  io->Progs.Reindex();
  io->FindProgramFolder();
  return io;
}

fs::path CurrentProgramFolder(const Folders& folders) {
  // A save cut short after its journal may have made another program current: the folder is the
  // one of the catalogue as that save leaves it, never the one it was about to replace.
  FinishCommit(CommitJournal(folders.DataRoot));
  return CatalogueOnDisk(folders)->ProgramFolder;
}

fs::path TIOObj::FindProgramFolder() {
  CurrentProgNo = 1;
  for (const ProgType& p : Progs.items) {
    if (p.Current == 1) {
      CurrentProgNo = p.No;
      break;
    }
  }
  ProgramFolder = ProgramFolderOf(folders, CurrentProgNo);
  return ProgramFolder;
}

void TIOObj::TakeProgramFrom(TIOObj& other) {
  std::swap(Progs, other.Progs);
  std::swap(Lessons, other.Lessons);
  std::swap(Classes, other.Classes);
  std::swap(Students, other.Students);
  std::swap(Rooms, other.Rooms);
  std::swap(Teachers, other.Teachers);
  std::swap(Groups, other.Groups);
  std::swap(Published, other.Published);
  Option = other.Option;
  Table = other.Table;
  Global = other.Global;
  CurrentProgNo = other.CurrentProgNo;
  ProgramFolder = other.ProgramFolder;
  std::swap(LoadNotes, other.LoadNotes);
}

// Reads the program (through report.pending while a save is unfinished) and refuses it, writing
// nothing, when the opening would: a damaged value, an empty timetable or machine file, a list
// without one whole record, a missing file of a program saved before.
std::unique_ptr<TIOObj> ReadSoundProgram(const TIOObj& io, ReadReport& report) {
  auto staged = std::make_unique<TIOObj>(io.folders);
  staged->SetToday(io.TodayDate());
  ReadProgram(*staged, report);

  if (report.table_empty) {
    throw DataError(ErrorKind::IOError, staged->ProgramFolder / "table.tbr",
                    Explain(Failure::NoCompleteRecord));
  }
  if (report.global_empty) {
    throw DataError(ErrorKind::IOError, io.folders.GlobalFile, Explain(Failure::NoCompleteRecord));
  }
  const std::vector<Problem> problems = CheckRecords(*staged, 2);
  if (!problems.empty()) {
    const std::string& file = problems.front().file;
    ThrowProblems(problems, file == "prog.tbr"     ? staged->ProgramFile()
                            : file == "global.prg" ? io.folders.GlobalFile
                                                   : staged->ProgramFolder / file);
  }
  RefuseMissingFiles(report, staged->ProgramFolder);
  return staged;
}

void TIOObj::LoadAll() {
  // Whatever stops the opening, the program in memory is not the one on disk: it is never saved.
  state_ = State::NotOpened;
  FinishCommit(CommitJournal(folders.DataRoot));
  ReadReport report;
  std::unique_ptr<TIOObj> staged = ReadSoundProgram(*this, report);

  // Everything is read and sound: only now create what is missing.
  for (const fs::path& p : report.partial) {
    staged->LoadNotes.push_back(
        KeepDamagedCopy(p, "dosya yarım bir kayıtla bitiyor; yarım kayıt atıldı"));
  }
  if (!report.published_damage.empty()) {
    staged->LoadNotes.push_back(KeepDamagedCopy(staged->ProgramFolder / kPublishedFile,
                                                PublishedDamageNote(report.published_damage)));
  }
  if (report.option_short) {
    staged->LoadNotes.push_back(
        KeepDamagedCopy(staged->ProgramFolder / "option.tbr",
                        "dosyada tam bir kayıt yoktu; ayarlar ilk değerlerine döndü"));
  }
  CreateFolder(folders.Home);
  CreateFolder(folders.DataRoot);
  CreateFolder(staged->ProgramFolder);
  CreateFolder(staged->BackupFolder());
  RemoveLeftovers({folders.Home, folders.DataRoot, staged->ProgramFolder});
  // The files made up for missing ones are one commit too: never a new catalogue beside an old
  // timetable.
  FileCommit made_up(CommitJournal(folders.DataRoot));
  if (report.default_program) StageRecords(made_up, ProgramFile(), staged->Progs.items);
  if (report.option_rewrite) {
    StageRecords(made_up, staged->ProgramFolder / "option.tbr", &staged->Option, 1);
  }
  for (const fs::path& p : report.missing_lists) made_up.Stage(p, {});
  if (report.table_missing) {
    StageRecords(made_up, staged->ProgramFolder / "table.tbr", &staged->Table, 1);
  }
  if (report.global_missing) StageRecords(made_up, folders.GlobalFile, &staged->Global, 1);
  made_up.Commit();

  TakeProgramFrom(*staged);
  Table.MissingLimit = 0;
  state_ = State::Open;
}

void TIOObj::LoadForReading() {
  state_ = State::NotOpened;
  ReadReport report;
  report.pending = PendingContents(CommitJournal(folders.DataRoot));
  std::unique_ptr<TIOObj> staged = ReadSoundProgram(*this, report);
  for (const fs::path& p : report.partial) {
    staged->LoadNotes.push_back(p.string() +
                                ": dosya yarım bir kayıtla bitiyor; yarım kayıt okunmadı");
  }
  if (!report.published_damage.empty()) {
    staged->LoadNotes.push_back((staged->ProgramFolder / kPublishedFile).string() + ": " +
                                PublishedDamageNote(report.published_damage));
  }
  TakeProgramFrom(*staged);
  Table.MissingLimit = 0;
  state_ = State::NotOpened;  // read for showing and writing elsewhere, never saved
}

void TIOObj::LoadForInspection() {
  auto staged = std::make_unique<TIOObj>(folders);
  staged->today_ = today_;
  ReadReport report;
  report.pending = PendingContents(CommitJournal(folders.DataRoot));
  ReadProgram(*staged, report);
  // What an opening would refuse is told by file, in LoadNotes: the checks of the records would
  // only show its consequences (every choice of a lost student list, say).
  const auto note = [&](const fs::path& p, const char* why) {
    staged->LoadNotes.push_back(Problem{p.filename().string(), 0, "", why}.Text());
  };
  if (report.saved_before) {
    for (const fs::path& p : report.missing_lists) note(p, "dosya yok");
    if (report.table_missing) note(staged->ProgramFolder / "table.tbr", "dosya yok");
  }
  for (const fs::path& p : report.short_lists) note(p, "dosyada tam bir kayıt yok");
  if (report.table_empty) note(staged->ProgramFolder / "table.tbr", "dosyada tam bir kayıt yok");
  if (!report.published_damage.empty()) {
    note(staged->ProgramFolder / kPublishedFile, report.published_damage.c_str());
  }
  TakeProgramFrom(*staged);
  state_ = State::NotOpened;  // unchecked values are never written back
}

std::vector<Problem> CheckProgramFiles(const fs::path& folder) {
  auto io = std::make_unique<TIOObj>(Folders{});
  ReadReport report;
  ReadProgramFolder(*io, folder, report);
  std::vector<Problem> problems = CheckRecords(*io, 2);
  const auto add = [&](const char* name, const char* why) {
    problems.push_back(Problem{name, 0, "", why});
  };
  for (const fs::path& p : report.missing_lists) add(p.filename().string().c_str(), "dosya yok");
  for (const fs::path& p : report.short_lists) {
    add(p.filename().string().c_str(), "dosyada tam bir kayıt yok");
  }
  if (report.table_missing || report.table_empty) add("table.tbr", "dosyada tam bir kayıt yok");
  if (report.option_rewrite) add("option.tbr", "dosyada tam bir kayıt yok");
  return problems;
}

void TIOObj::ClearSchool() {
  Lessons.Clear();
  Classes.Clear();
  Students.Clear();
  Rooms.Clear();
  Teachers.Clear();
  Groups.Clear();
  Published.Clear();
}

// A program this object never read may hold a school's year: only where no list, timetable or
// catalogue lies on disk is a new program written without an opening.
void TIOObj::RequireWritable() const {
  if (state_ == State::Open) return;
  if (state_ == State::Unread) {
    bool on_disk = fs::exists(ProgramFile()) || fs::exists(ProgramFolder / "table.tbr");
    for (const char* name : {RecordFile<LessonType>::kName, RecordFile<ClssType>::kName,
                             RecordFile<StudentType>::kName, RecordFile<RoomType>::kName,
                             RecordFile<TeacherType>::kName, RecordFile<CommonType>::kName}) {
      on_disk = on_disk || fs::exists(ProgramFolder / name);
    }
    if (!on_disk) return;
  }
  throw DataError(ErrorKind::Invalid, ProgramFolder, kMsgSaveNotOpened);
}

// Every file is staged first and all become current in one commit, so that a crash or a full
// disk never leaves files of two different saves side by side.
void TIOObj::SaveAll() {
  RequireWritable();
  FileCommit commit(CommitJournal(folders.DataRoot));
  StageRecords(commit, ProgramFile(), Progs.items);
  StageRecords(commit, ProgramFolder / "option.tbr", &Option, 1);
  StageRecords(commit, ProgramFolder / "lesson.tbr", Lessons.items);
  StageRecords(commit, ProgramFolder / "clss.tbr", Classes.items);
  StageRecords(commit, ProgramFolder / "student.tbr", Students.items);
  StageRecords(commit, ProgramFolder / "room.tbr", Rooms.items);
  StageRecords(commit, ProgramFolder / "teacher.tbr", Teachers.items);
  StageRecords(commit, ProgramFolder / "common.tbr", Groups.items);
  StageRecords(commit, ProgramFolder / "table.tbr", &Table, 1);
  commit.Stage(ProgramFolder / kPublishedFile, Published.Bytes());
  StageRecords(commit, folders.GlobalFile, &Global, 1);
  commit.Commit();
  state_ = State::Open;  // a new program now lies on disk as this object holds it
}

void TIOObj::LoadOptions() {
  const fs::path path = ProgramFolder / "option.tbr";
  bool missing = false, empty = false;
  if (!ReadSingle(path, Option, missing, empty)) {
    InitOptions(Option);
    SaveOptions();
  }
}

// Even one file goes through a commit: an earlier save cut short is finished first, so that the
// file is never older than the commit that would otherwise replace it later.
void TIOObj::SaveSingles(bool options, bool table, bool global) {
  RequireWritable();
  FileCommit commit(CommitJournal(folders.DataRoot));
  if (options) StageRecords(commit, ProgramFolder / "option.tbr", &Option, 1);
  if (table) StageRecords(commit, ProgramFolder / "table.tbr", &Table, 1);
  if (global) StageRecords(commit, folders.GlobalFile, &Global, 1);
  commit.Commit();
}

void TIOObj::SaveOptions() {
  SaveSingles(true, false, false);
}

void TIOObj::SaveOptionsAndTable() {
  SaveSingles(true, true, false);
}

void TIOObj::LoadTable() {
  const fs::path path = ProgramFolder / "table.tbr";
  bool missing = false, empty = false;
  if (ReadSingle(path, Table, missing, empty)) return;
  if (empty) throw DataError(ErrorKind::IOError, path, Explain(Failure::NoCompleteRecord));
  InitTable(Table);
  SaveTable();
}

void TIOObj::SaveTable() {
  SaveSingles(false, true, false);
}

void TIOObj::LoadGlobal() {
  bool missing = false, empty = false;
  if (ReadSingle(folders.GlobalFile, Global, missing, empty)) return;
  if (empty) {
    throw DataError(ErrorKind::IOError, folders.GlobalFile, Explain(Failure::NoCompleteRecord));
  }
  InitGlobal(Global);
  SaveGlobal();
}

void TIOObj::SaveGlobal() {
  SaveSingles(false, false, true);
}

void TIOObj::CreateDefaultProgram() {
  RequireWritable();
  AddRecord(Progs, DefaultProgram(Progs, TodayDate()));
  FileCommit commit(CommitJournal(folders.DataRoot));
  StageRecords(commit, ProgramFile(), Progs.items);
  commit.Commit();
  Progs.Reindex();
  state_ = State::Open;
}

}  // namespace tabloria
