// Building the school data of the open program from a workbook of choices: every data row names a
// student, the student's class and one chosen lesson. The workbook is read completely before
// anything changes; then the lessons, classes, students, rooms, teachers and groups are replaced
// by what the rows describe (and the grid, whose cells named the old groups, is emptied). A
// workbook that cannot be read, or one that would overfill a list, changes nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/io_obj.h"
#include "output/run_hooks.h"

namespace tabloria {

enum class SchoolLayout {
  Elective,  // "SEÇMELİ DERSLER": from row 2; A number, B name, F class text, J lesson
  Course,    // "KURS": from row 7 to the first empty number; A grade, B branch, D number,
             // E name, G course, H its second part
};

struct SchoolImportResult {
  int rows = 0;  // data rows stored
  int lessons = 0, classes = 0, students = 0, choices = 0;
};

// Reads, checks and applies. Throws DataError (nothing changed) when the workbook cannot be read,
// has no student row, leaves one of the layout's columns empty in a student row (another
// layout's workbook) or holds more lessons, classes or students than the lists take. Writing the
// files is the caller's (SaveAll).
SchoolImportResult ImportSchoolData(TIOObj& io, const std::filesystem::path& path,
                                    SchoolLayout layout, const WorkbookHooks& hooks = {});

// The name rules of the two layouts. Character positions count from 1; a position beyond the
// text gives nothing.
std::string ElectiveClassName(std::string_view class_text);
std::string ElectiveLessonName(std::string_view class_text, std::string_view lesson);
std::string CourseClassName(std::string_view grade, std::string_view branch);
std::string CourseLessonName(std::string_view grade, std::string_view course,
                             std::string_view second);

// The text as a field of capacity N keeps it (cut to N characters of code page 1254): what a
// stored name is compared with.
template <int N>
std::string StoredForm(std::string_view text);

// "" when a workbook's student number cell is one the Id field keeps whole; otherwise (0, a
// negative number, a text longer than the field) why the import refuses it, naming the row.
std::string StudentNumberProblem(int sheet_row, std::string_view number);

}  // namespace tabloria
