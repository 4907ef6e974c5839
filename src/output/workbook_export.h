// The workbooks the print menu writes: the timetable export (three sheets), the attendance sheet,
// the choice sheet, and the list of students with incomplete assignments. Each Build function
// appends its sheets to the vector (so a failure keeps what was built); each Export function
// builds and writes the file. A ".xls" name gets the same .xlsx content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/io_obj.h"
#include "output/run_hooks.h"
#include "output/xlsx_sheet.h"

namespace tabloria {

inline constexpr const char* kExportDone = "Aktarma Tamamlandı";

// "Ders Programı", "Öğrenci Listeleri", "Sınıf Duyuruları". The counter starts at groups +
// classes + 1 and falls after sheet 1, after each group and after each class.
void BuildTimetableSheets(TIOObj& io, std::vector<Sheet>& sheets, const WorkbookHooks& hooks = {});
void ExportTimetable(TIOObj& io, const std::filesystem::path& path,
                     const WorkbookHooks& hooks = {});

// One sheet with a row per list entry (row i for entry i; entries naming no student stay empty).
void BuildStudentList(const TIOObj& io, const std::vector<int>& students,
                      std::vector<Sheet>& sheets);
void ExportStudentList(const TIOObj& io, const std::vector<int>& students,
                       const std::filesystem::path& path);

// "Devamsızlık Listeleri": one page per group for the month (upper-cased the Turkish way and cut
// to 30 characters). The counter starts at the number of groups.
void BuildAttendanceSheet(const TIOObj& io, std::string_view month, std::vector<Sheet>& sheets,
                          const WorkbookHooks& hooks = {});
void ExportAttendance(const TIOObj& io, std::string_view month, const std::filesystem::path& path,
                      const WorkbookHooks& hooks = {});

// "Ders Seçim Çizelgesi": students against lessons. The counter starts at the number of students.
void BuildChoiceSheet(const TIOObj& io, std::vector<Sheet>& sheets,
                      const WorkbookHooks& hooks = {});
void ExportChoiceSheet(const TIOObj& io, const std::filesystem::path& path,
                       const WorkbookHooks& hooks = {});

// The slots of the week map, day by day and period by period, that hold one of the group's
// elective hours (Hour and the following ones, Wl div PeriodUnit in all); none for an unplaced
// group.
struct WeekSlot {
  int day = 0, period = 0;
};
// Rows row+1 .. row+n of a group list: the running number, class, student number and name of
// the group's students 1..n, each row height high.
void WriteGroupStudentRows(const TIOObj& io, Sheet& s, int row, const CommonType& g, int n,
                           int height);

std::vector<WeekSlot> GroupWeekSlots(const TIOObj& io, const CommonType& group);

}  // namespace tabloria
