// What went wrong, in the words the user reads: every failure of the core that can reach a user
// has one Turkish sentence here, so the window, the command line and the tests share the same
// words.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tabloria {

enum class Failure {
  // Files and folders
  FileMissing,
  ProgramFileMissing,
  CannotOpen,
  CannotRead,
  CannotWrite,
  CannotReplace,
  CannotRemove,
  CannotCreateFolder,
  CannotCreateTemporary,
  CannotCompleteSave,
  FolderNotFile,
  NotRegularFile,
  DanglingLink,
  OwnDataFile,
  HomeNotWritable,
  NoFreeCopyName,
  FileChangedWhilePacked,
  FileTooLargeForBackup,
  // The program's data
  NoCompleteRecord,
  DamagedRecord,
  ListFull,
  PathNotCommittable,
  NotCommitJournal,
  CommitJournalIncomplete,
  NoSuchProgram,
  ProgramFolderMissing,
  ProgramNotDeletable,
  ProgramNameMissing,
  OwnPreviousYear,
  InstitutionCodeEmpty,
  NotANumber,
  // Workbooks
  NotWorkbook,
  WorkbookDamaged,
  WorkbookTooLarge,
  WorkbookWithoutSheet,
  XlsUnreadable,
  CellOutsideSheet,
  WorkbookNotWritten,
  // Backups
  NotBackup,
  BackupMissing,
  BackupUnreadable,
  // Child processes
  ChildNotStarted,
  ChildAnswerTooLong,
  kCount
};

// The sentence for a failure: lower case, no full stop, no English.
std::string_view FailureText(Failure f);

// "<sentence> (<more>)": more is a Turkish detail (a number, a name) or a system error from
// SystemFailureText, left out when empty. DataError puts the file's path in front.
std::string Explain(Failure f, std::string_view more = {});
// "<subject>: " in front of Explain, for texts that are not thrown as a DataError.
std::string Describe(Failure f, const std::filesystem::path& subject, std::string_view more = {});

// The operating system's reason in Turkish ("diskte yer kalmadı", "erişim izni yok").
std::string SystemFailureText(int error_number);
std::string SystemFailureText(const std::error_code& ec);

// The Turkish text of any exception that reaches a front end: the core's own errors already speak
// Turkish; file system errors and a lack of memory are put into words here.
std::string UserErrorText(const std::exception& e);

}  // namespace tabloria
