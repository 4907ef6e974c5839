// The attendance sheet and the choice sheet.
#include <algorithm>
#include <unordered_set>

#include "common/text.h"
#include "data/choices.h"
#include "data/queries.h"
#include "engine/group_times.h"
#include "output/output_target.h"
#include "output/workbook_export.h"

namespace tabloria {
namespace {

// The four columns before the days are running number, class, student number and name, so day d
// stands in column d + 4 and day 31 in column 35.
constexpr int kAttendanceLast = 35;  // column AI: four columns and the days 1..31

// Joins the group's slots in week order. Slots at day 1 period 3 and day 2 period 5 give two
// entries, ending in "3.DERS" and "5.DERS", with a dash between them. An unplaced group has no
// slots and gives an empty text.
std::string AttendanceTimes(const TIOObj& io, const CommonType& g) {
  std::string text;
  for (const WeekSlot& slot : GroupWeekSlots(io, g)) {
    if (!text.empty()) text += "  -  ";
    text += std::string(kDayNames[slot.day - 1]) + " " + std::to_string(slot.period) + ".DERS";
  }
  return text;
}

// Writes one group's page starting at row and moves row to the first row of the next page. With
// row 1 and 20 students the title is in row 1, times and teacher in 2 and 3, the column heads in
// 4, the students in 5 to 24, and the next page starts at 31.
void AttendancePage(const TIOObj& io, Sheet& s, int& row, const CommonType& g,
                    const std::string& month) {
  const int r = row;
  s.RowHeight(r, 20);
  for (int i = 1; i <= 3; ++i) s.RowHeight(r + i, 17);
  s.StyleRange(r, 1, r, kAttendanceLast, CenterBoth);
  s.Merge(r, 1, r, kAttendanceLast);
  const LessonType* l = io.Lessons.Find(g.Lesson);
  s.Text(r, 1,
         (l != nullptr ? l->Lesson.get() : std::string()) + "  (  " + std::to_string(g.GroupNo) +
             "  )      " + month + "  Devamsızlık Çizelgesi");
  s.Text(r + 1, 1, "Ders Zamanı :");
  s.Text(r + 1, 3, AttendanceTimes(io, g));
  s.Text(r + 2, 1, "Dersin Öğretmeni :");
  s.Text(r + 2, 3, TeacherName(io, g.Teacher));
  row += 3;

  // The stored count is limited to the size of the group's student list before it is used as a
  // loop bound; 0 or less leaves only the heading row.
  const int n = std::clamp(g.StCount, 0, kMaxGroupStudents);
  s.StyleRange(row, 1, row + n, kAttendanceLast, Bordered);
  s.StyleRange(row, 1, row + n, kAttendanceLast, CenterV);
  // Replaces the height of 17 set above, because r + 3 is this same heading row.
  s.RowHeight(row, 35);
  s.StyleRange(row, 1, row, kAttendanceLast, CenterBoth);
  s.ColumnWidth(1, 4);
  s.ColumnWidth(2, 5);
  s.ColumnWidth(3, 7);
  s.ColumnWidth(4, 28);
  for (int c = 5; c <= kAttendanceLast; ++c) s.ColumnWidth(c, 2.2);
  s.Text(row, 1, "Sıra\nNo");
  s.Text(row, 2, "Sınıfı");
  s.Text(row, 3, "Öğrenci\nNo");
  s.Text(row, 4, "Adı Soyadı");
  for (int day = 1; day <= 31; ++day) s.Text(row, day + 4, std::to_string(day));
  WriteGroupStudentRows(io, s, row, g, n, 16);
  for (int i = 1; i <= n; ++i) s.StyleRow(row + i, Font("Arial", 9));
  row += n + 1;
  const int f = row;
  // Six rows are left after the list, and the break and the next page's first row must name the
  // same row.
  s.PageBreakAbove(f + 6);
  row = f + 6;
}

}  // namespace

void BuildAttendanceSheet(const TIOObj& io, std::string_view month, std::vector<Sheet>& sheets,
                          const WorkbookHooks& hooks) {
  // Done once for all pages. The cut comes after the upper-casing, so it counts the characters
  // that are printed.
  const std::string title = Utf8Left(TurkishUpper(month), 30);
  int counter = io.Groups.Count();
  hooks.Show(counter);
  Sheet& s = sheets.emplace_back("Devamsızlık Listeleri");
  int row = 1;
  for (const CommonType& g : io.Groups.items) {
    // The stop flag is polled before each page, so a stopped run leaves by RunStopped between two
    // groups, not inside a page.
    hooks.Step();
    AttendancePage(io, s, row, g, title);
    hooks.Show(--counter);
  }
  s.page.landscape = true;
  s.page.top = 20;
  s.page.bottom = 20;
  s.page.left = 20;
  s.page.right = 10;
}

void ExportAttendance(const TIOObj& io, std::string_view month, const std::filesystem::path& path,
                      const WorkbookHooks& hooks) {
  // The target is an argument, so CheckedOutputTarget has finished before the first page is built.
  BuildAndWrite(CheckedOutputTarget(io, path), [&](std::vector<Sheet>& sheets) {
    BuildAttendanceSheet(io, month, sheets, hooks);
  });
}

// Lays out students as rows and lessons as columns. Rows 1 and 2 are headings, student p is in row
// p + 2, and a closing row follows at students + 3. Lesson j is in column j + 4 and the total
// comes after the last lesson: 12 lessons fill columns 5 to 16 and the total is column 17. All
// loops below rely on these offsets.
void BuildChoiceSheet(const TIOObj& io, std::vector<Sheet>& sheets, const WorkbookHooks& hooks) {
  const int lessons = static_cast<int>(io.Lessons.items.size());
  const int students = static_cast<int>(io.Students.items.size());
  const int total_col = lessons + 5;
  int counter = students;
  hooks.Show(counter);
  Sheet& s = sheets.emplace_back("Ders Seçim Çizelgesi");

  s.StyleRow(1, [](CellStyle& cs) {
    cs.rotation = 90;
    cs.center_h = cs.center_v = true;
    cs.font_size = 9;
    cs.font_name = "Arial";
  });
  s.RowHeight(1, 150);
  s.StyleRow(2, CenterBoth);
  s.ColumnWidth(1, 4);
  s.ColumnWidth(2, 5);
  s.ColumnWidth(3, 25);
  s.ColumnWidth(4, 6);
  // Each of the four student columns has one heading over both rows; the lesson columns keep row 2
  // for Wl.
  for (int c = 1; c <= 4; ++c) s.Merge(1, c, 2, c);

  for (int p = 1; p <= students; ++p) {
    const StudentType& st = io.Students.items[p - 1];
    const int r = p + 2;
    s.Text(r, 1, std::to_string(p));
    s.Text(r, 2, st.Id.get());
    s.Text(r, 3, st.Student.get());
    s.Text(r, 4, ClassName(io, st.Clss));
    s.Number(r, total_col, StudentLoad(io, st.No));
    s.StyleRow(r, Font("Arial", 9));
    s.RowHeight(r, 20);
    // Polled in this first pass over the students, which also brings the counter down to 0; the
    // later loops only fill in headings and marks.
    hooks.Step();
    hooks.Show(--counter);
  }

  s.Text(1, 1, "Sıra No");
  s.Text(1, 2, "Öğrenci No");
  s.Text(1, 3, "Adı Soyadı");
  // Row 1 was turned by 90 degrees as a whole; the wide name column is turned back and must be
  // styled after that row style.
  s.StyleCell(1, 3, [](CellStyle& cs) { cs.rotation = 0; });
  s.Text(1, 4, "Sınıfı");

  const auto turned = [](CellStyle& cs) { cs.rotation = 90; };
  const auto lesson_fill = [](CellStyle& cs) { cs.fill = kPaletteColor8; };
  for (int j = 1; j <= lessons; ++j) {
    const LessonType& l = io.Lessons.items[j - 1];
    s.Text(1, j + 4, l.Lesson.get());
    s.StyleCell(1, j + 4, turned);
    s.Text(2, j + 4, std::to_string(l.Wl));
    s.StyleRange(1, j + 4, 2, j + 4, lesson_fill);
    s.ColumnWidth(j + 4, 4);
  }
  s.Text(1, total_col, "TOPLAM");
  s.StyleCell(1, total_col, turned);
  s.ColumnWidth(total_col, 4);

  for (int p = 1; p <= students; ++p) {
    const StudentType& st = io.Students.items[p - 1];
    // A set makes the test for each lesson quick and lets a repeated choice count once. The
    // choices are stored from index 1, and the clamp keeps the loop inside the array. A choice
    // that matches no listed lesson marks nothing.
    std::unordered_set<int> chosen;
    for (int i = 1; i <= std::clamp(st.LX, 0, kMaxChoices); ++i) chosen.insert(st.LN[i]);
    for (int j = 1; j <= lessons; ++j) {
      const int r = p + 2, c = j + 4;
      s.StyleCell(r, c, CenterBoth);
      if (chosen.count(io.Lessons.items[j - 1].No) != 0) {
        s.Text(r, c, "X");
        s.StyleCell(r, c, [](CellStyle& cs) { cs.fill = kPaletteColor36; });
      } else {
        s.Clear(r, c);
      }
    }
  }
  for (int j = 1; j <= lessons; ++j) {
    s.Number(students + 3, j + 4, io.Lessons.items[j - 1].SX);
    s.StyleCell(students + 3, j + 4, lesson_fill);
  }
  // The borders take in the two heading rows, the students and the closing row; with no students
  // that is rows 1 to 3.
  s.StyleRange(1, 1, students + 3, total_col, Bordered);
  s.page.title_first = 1;
  s.page.title_last = 2;
  s.page.left = 20;
  s.page.right = 10;
}

void ExportChoiceSheet(const TIOObj& io, const std::filesystem::path& path,
                       const WorkbookHooks& hooks) {
  BuildAndWrite(CheckedOutputTarget(io, path),
                [&](std::vector<Sheet>& sheets) { BuildChoiceSheet(io, sheets, hooks); });
}

}  // namespace tabloria
