#include "data/io_obj.h"

#include "common/text.h"
#include "data/data_error.h"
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
  bool table_missing = false;
  bool table_empty = false;
  bool global_missing = false;
  bool global_empty = false;
  std::vector<fs::path> missing_lists;
};

namespace {

template <class R>
void ReadList(RecordList<R>& list, const fs::path& folder, ReadReport& report) {
  const fs::path path = folder / RecordFile<R>::kName;
  auto records = ReadRecords<R>(path);
  if (records) {
    list.items = std::move(*records);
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

void ReadProgram(TIOObj& io, ReadReport& report) {
  auto progs = ReadRecords<ProgType>(io.ProgramFile());
  report.prog_missing = !progs;
  io.Progs.items = progs ? std::move(*progs) : RecordVector<ProgType>{};
  io.Progs.Reindex();
  if (io.Progs.items.empty()) {
    AddRecord(io.Progs, DefaultProgram(io.Progs, io.TodayDate()));
    report.default_program = true;
  }
  io.FindProgramFolder();

  bool missing = false, empty = false;
  if (!ReadSingle(io.ProgramFolder / "option.tbr", io.Option, missing, empty)) {
    InitOptions(io.Option);
    report.option_rewrite = true;
  }
  ReadList(io.Lessons, io.ProgramFolder, report);
  ReadList(io.Classes, io.ProgramFolder, report);
  ReadList(io.Students, io.ProgramFolder, report);
  ReadList(io.Rooms, io.ProgramFolder, report);
  ReadList(io.Teachers, io.ProgramFolder, report);
  ReadList(io.Groups, io.ProgramFolder, report);
  if (!ReadSingle(io.ProgramFolder / "table.tbr", io.Table, report.table_missing,
                  report.table_empty)) {
    InitTable(io.Table);
  }
  if (!ReadSingle(io.folders.GlobalFile, io.Global, report.global_missing, report.global_empty)) {
    InitGlobal(io.Global);
  }
}

void CreateFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) throw DataError(ErrorKind::IOError, p, "cannot create the folder: " + ec.message());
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
  Option = other.Option;
  Table = other.Table;
  Global = other.Global;
  CurrentProgNo = other.CurrentProgNo;
  ProgramFolder = other.ProgramFolder;
}

void TIOObj::LoadAll() {
  auto staged = std::make_unique<TIOObj>(folders);
  staged->today_ = today_;
  ReadReport report;
  ReadProgram(*staged, report);

  if (report.table_empty) {
    throw DataError(ErrorKind::IOError, staged->ProgramFolder / "table.tbr",
                    "the file holds no complete record");
  }
  if (report.global_empty) {
    throw DataError(ErrorKind::IOError, folders.GlobalFile, "the file holds no complete record");
  }
  const std::vector<Problem> problems = CheckRecords(*staged, 2);
  if (!problems.empty()) {
    const Problem& p = problems.front();
    const fs::path path = p.file == "prog.tbr"     ? ProgramFile()
                          : p.file == "global.prg" ? folders.GlobalFile
                                                   : staged->ProgramFolder / p.file;
    throw DataError(ErrorKind::Corruption, path,
                    "record " + std::to_string(p.record) + ", field " + p.field + ": " + p.message +
                        (problems.size() > 1 ? " (and further problems)" : ""));
  }

  // Everything is read and sound: only now create what is missing.
  CreateFolder(folders.Home);
  CreateFolder(folders.DataRoot);
  CreateFolder(staged->ProgramFolder);
  CreateFolder(staged->BackupFolder());
  if (report.default_program) WriteRecords(ProgramFile(), staged->Progs.items);
  if (report.option_rewrite) WriteRecords(staged->ProgramFolder / "option.tbr", &staged->Option, 1);
  for (const fs::path& p : report.missing_lists) WriteBytesAtomic(p, {});
  if (report.table_missing) WriteRecords(staged->ProgramFolder / "table.tbr", &staged->Table, 1);
  if (report.global_missing) WriteRecords(folders.GlobalFile, &staged->Global, 1);

  TakeProgramFrom(*staged);
  Table.MissingLimit = 0;
}

void TIOObj::LoadForInspection() {
  auto staged = std::make_unique<TIOObj>(folders);
  staged->today_ = today_;
  ReadReport report;
  ReadProgram(*staged, report);
  TakeProgramFrom(*staged);
}

void TIOObj::ClearSchool() {
  Lessons.Clear();
  Classes.Clear();
  Students.Clear();
  Rooms.Clear();
  Teachers.Clear();
  Groups.Clear();
}

void TIOObj::SaveAll() {
  WriteRecords(ProgramFile(), Progs.items);
  SaveOptions();
  WriteRecords(ProgramFolder / "lesson.tbr", Lessons.items);
  WriteRecords(ProgramFolder / "clss.tbr", Classes.items);
  WriteRecords(ProgramFolder / "student.tbr", Students.items);
  WriteRecords(ProgramFolder / "room.tbr", Rooms.items);
  WriteRecords(ProgramFolder / "teacher.tbr", Teachers.items);
  WriteRecords(ProgramFolder / "common.tbr", Groups.items);
  SaveTable();
  SaveGlobal();
}

void TIOObj::LoadOptions() {
  const fs::path path = ProgramFolder / "option.tbr";
  bool missing = false, empty = false;
  if (!ReadSingle(path, Option, missing, empty)) {
    InitOptions(Option);
    SaveOptions();
  }
}

void TIOObj::SaveOptions() {
  WriteRecords(ProgramFolder / "option.tbr", &Option, 1);
}

void TIOObj::LoadTable() {
  const fs::path path = ProgramFolder / "table.tbr";
  bool missing = false, empty = false;
  if (ReadSingle(path, Table, missing, empty)) return;
  if (empty) throw DataError(ErrorKind::IOError, path, "the file holds no complete record");
  InitTable(Table);
  SaveTable();
}

void TIOObj::SaveTable() {
  WriteRecords(ProgramFolder / "table.tbr", &Table, 1);
}

void TIOObj::LoadGlobal() {
  bool missing = false, empty = false;
  if (ReadSingle(folders.GlobalFile, Global, missing, empty)) return;
  if (empty) {
    throw DataError(ErrorKind::IOError, folders.GlobalFile, "the file holds no complete record");
  }
  InitGlobal(Global);
  SaveGlobal();
}

void TIOObj::SaveGlobal() {
  WriteRecords(folders.GlobalFile, &Global, 1);
}

void TIOObj::CreateDefaultProgram() {
  AddRecord(Progs, DefaultProgram(Progs, TodayDate()));
  WriteRecords(ProgramFile(), Progs.items);
  Progs.Reindex();
}

}  // namespace tabloria
