// Student lists from class workbooks: each class may name the workbook of its students; the
// import reads every such workbook (rows 2..600 of worksheet 1, columns from the option record),
// adds the students that are new, moves students whose class changed, and lists the students of
// the classes read that no workbook contains. Everything is read before anything is applied: a
// workbook that cannot be read stops the import with nothing applied.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "output/run_hooks.h"

namespace tabloria {

// Rows the import holds from all workbooks together.
inline constexpr int kMaxImportRows = 3600;

struct MovedStudent {
  int student = 0;
  int former_class = 0;  // shown under "E.Snf"
};

struct ClassImportResult {
  std::vector<int> added;           // "YENİ EKLENEN ÖĞRENCİLER"
  std::vector<int> missing;         // "YENİ DOSYALARDA KAYDI OLMAYANLAR": see StudentsNotIn
  std::vector<MovedStudent> moved;  // "SINIFI DEĞİŞENLER"
  int rows = 0;                     // rows read
  std::string error;                // why reading stopped; nothing was applied then
};

// The worksheet columns of number, name and surname as the import reads them: a SurnameCol of 100
// (a program that never set them) stands for the columns 2, 4 and 9, which are written into o.
// The "VERİ AL" screen shows them so when it opens.
void SettleClassWorkbookColumns(OptionType& o);

// Reads and applies; the missing list is built in any case, from the rows and the workbooks read.
// The caller writes the files (SaveAll) when error is empty.
ClassImportResult ImportClassWorkbooks(TIOObj& io, const WorkbookHooks& hooks = {});

// Students (list order) of the given classes whose number is none of the numbers given. The import
// gives the classes whose workbook it read to the end: a student whose workbook was not read is
// never offered for deletion.
std::vector<int> StudentsNotIn(const TIOObj& io, const std::vector<std::string>& numbers,
                               const std::vector<int>& classes);

enum class AssignResult { Assigned, Refused, PathTooLong, PathNotStorable };
// Gives the class the workbook (its absolute path) when no class holds that path and the class has
// none yet. A path longer than the field's 250 characters is refused (PathTooLong), and so is one
// with a character that code page 1254 cannot hold (PathNotStorable): cut or with "?" in it, it
// would name another file.
AssignResult AssignClassWorkbook(TIOObj& io, int clss, const std::filesystem::path& workbook);
void ClearClassWorkbook(TIOObj& io, int clss);

}  // namespace tabloria
