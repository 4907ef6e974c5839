// TIOObj: the open program. Holds one list of every record kind, the option, timetable and
// machine-wide records and the current program's folder; opens and saves a whole program.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/folders.h"
#include "data/published_programmes.h"
#include "data/record_checks.h"
#include "data/record_list.h"

namespace tabloria {

class TIOObj {
 public:
  explicit TIOObj(Folders folders);

  Folders folders;
  ProgList Progs;
  LessonList Lessons;
  ClssList Classes;
  StudentList Students;
  RoomList Rooms;
  TeacherList Teachers;
  GroupList Groups;
  // The programmes last handed out (published.tbr), saved with the rest of the program.
  PublishedProgrammes Published;
  OptionType Option;
  TableType Table;
  GlobalType Global;
  int CurrentProgNo = 1;
  std::filesystem::path ProgramFolder;
  // What the last LoadAll repaired and where it kept the original bytes, for the user to see.
  std::vector<std::string> LoadNotes;

  // Whether the object holds a program that LoadAll opened whole (or that it made new). Only such a
  // program is saved: an object that was never read may write a new program only where none lies
  // on disk yet, and after a refused opening nothing is written until an opening succeeds.
  bool IsOpen() const { return state_ == State::Open; }

  // Opens the current program. A save or restore that a crash interrupted is finished first.
  // Everything is read and checked before anything is written: a damaged file raises DataError
  // naming file, record and field, a list or timetable file missing from a program that was saved
  // before raises NotFound, and neither the files nor the data in memory change. Then the bytes of
  // files that end in a partial record are kept in NAME.damaged (noted in LoadNotes), leftovers of
  // interrupted saves are removed, missing files of a new program are created (lists empty, single
  // records with their defaults, a catalogue with one default program), and MissingLimit is 0.
  // A refused opening leaves the object not open (IsOpen false) until an opening succeeds.
  void LoadAll();

  // Opens the current program for reading where nothing may be written (a read-only folder, a
  // reader beside the one writer): the same checks and refusals as LoadAll, an unfinished save
  // read as it will be finished, missing files of a new program taken as their defaults, and not
  // one byte written. The object is not open afterwards: it is shown, printed or exported, never
  // saved.
  void LoadForReading();

  // Reads the current program as it is on disk without checking values and without writing
  // anything (missing files read as empty lists or defaults; an interrupted save is read as it
  // will be finished): the input of a consistency check. The object is not open afterwards.
  void LoadForInspection();

  // Empties the six school lists (lessons, classes, students, rooms, teachers, groups).
  void ClearSchool();

  // Writes every data file of the program, the catalogue and the machine-wide file as one commit:
  // after a crash at any moment the next opening finds all old or all new files. Refused with
  // DataError(Invalid), nothing written, when the program is not open (see IsOpen); the same holds
  // for SaveOptions, SaveTable, SaveGlobal and CreateDefaultProgram.
  void SaveAll();

  // Chooses the current program from the catalogue and returns its folder.
  std::filesystem::path FindProgramFolder();

  void LoadOptions();
  void SaveOptions();
  void LoadTable();
  void SaveTable();
  // option.tbr and table.tbr in one commit: never the one new and the other old.
  void SaveOptionsAndTable();
  void LoadGlobal();
  void SaveGlobal();

  // Adds program "SEÇMELİ DERS PROGRAMI" of the default education year as the current program
  // and saves the catalogue. The object holds an open program afterwards.
  void CreateDefaultProgram();

  std::filesystem::path BackupFolder() const { return ProgramFolder / "yedekler"; }
  std::filesystem::path ProgramFile() const { return folders.DataRoot / "prog.tbr"; }

  // Replaces the date used for new records and the default education year (tests).
  void SetToday(const Date& d) { today_ = d; }
  Date TodayDate() const;

 private:
  enum class State { Unread, Open, NotOpened };
  friend std::unique_ptr<TIOObj> CatalogueOnDisk(const Folders& folders);

  void TakeProgramFrom(TIOObj& other);
  // Throws the refusal unless the object may write the current program's files.
  void RequireWritable() const;
  // Writes the chosen single-record files as one commit.
  void SaveSingles(bool options, bool table, bool global);
  std::optional<Date> today_;
  State state_ = State::Unread;
};

// What a save of a program that was not opened is refused with (the files stay as they are).
inline constexpr const char* kMsgSaveNotOpened =
    "Program açılamadığı için kaydedilmedi; dosyalar olduğu gibi bırakıldı.";

// Education year of a date: Y-(Y+1) where Y is the year from July on, the year before until June.
std::string DefaultEduYear(const Date& today);

// Every problem that stops an opening in the program files (options, lists, timetable) of folder,
// read as a program of its own: the check of a restore before it replaces anything.
std::vector<Problem> CheckProgramFiles(const std::filesystem::path& folder);

// Folder of the current program as the catalogue names it, without reading or checking the
// program's files: where a restore goes when the program itself no longer opens. Finishes a
// commit left pending first. Throws DataError as FinishCommit. REQUIRES: the caller holds the
// base folder's lock.
std::filesystem::path CurrentProgramFolder(const Folders& folders);

// An object holding only the catalogue as it lies on disk (unchecked) and the current program's
// folder, never open: what the backup screens name when the program itself does not open.
std::unique_ptr<TIOObj> CatalogueOnDisk(const Folders& folders);

// Folder of program number no under the data root.
std::filesystem::path ProgramFolderOf(const Folders& folders, int no);

}  // namespace tabloria
