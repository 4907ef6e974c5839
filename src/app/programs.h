// The programs catalogue: adding, editing, opening and deleting programs of the school, and the
// import of the lessons the students took in an earlier program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/io_obj.h"

namespace tabloria {

// The education-year box: keeps digits and "-" only, at most 9 characters.
std::string TypeEduYear(std::string_view typed);

// Whether the two boxes make a program's texts: an education year and a name that are not blank.
bool ProgramEntryValid(std::string_view edu_year, std::string_view name);

// "Kaydet" in insert state: a new catalogue entry (not current, no folder yet) with the texts as
// the boxes hold them. Returns its No. Throws DataError(Invalid) when a box is empty,
// DataError(Full) when the catalogue is full. The catalogue is changed in memory only.
int AddProgram(TIOObj& io, std::string_view edu_year, std::string_view name);

// "Kaydet" in edit state: the two texts of program no. Throws DataError (NotFound, Invalid).
void EditProgram(TIOObj& io, int no, std::string_view edu_year, std::string_view name);

// "Programı Aç": marks program no current (every other one not) and runs SaveAll, which writes
// the still open program into its own folder. The caller then runs LoadAll.
void OpenProgram(TIOObj& io, int no);

// Whether "Sil" may delete program no: the catalogue holds more than one program and no is
// neither the first row nor program 1, which carries the institution code.
bool CanDeleteProgram(const TIOObj& io, int no);

// "Sil" after the confirmation: removes the entry; when none is current any more the first one
// becomes current; removes the program's folder with everything in it; saves prog.tbr and opens
// the current program (LoadAll). Throws DataError(Invalid) when CanDeleteProgram is false.
void DeleteProgram(TIOObj& io, int no);

// Writes the catalogue (prog.tbr) as it is in memory: the programs screen keeps the texts changed
// with "Kaydet" even when it is left with "Kapat".
void SaveCatalogue(TIOObj& io);

// The other program's lessons and students, held apart from the open program's stores.
struct TAncienObj {
  std::filesystem::path folder;
  int no = 0;
  LessonList lessons;
  StudentList students;

  // Reads lesson.tbr and student.tbr of program no without writing anything. Throws
  // DataError(NotFound) when the program's folder does not exist.
  void Load(const Folders& folders, int program_no);
};

// Adds to each student of the open program the lessons that the student with the same number
// (compared byte for byte) took in program other_no, each once. Changes memory only; returns the
// number of entries added. Throws DataError (NotFound, Invalid for the open program itself).
int ImportPreviousYears(TIOObj& io, int other_no);

}  // namespace tabloria
