/*
 * Builds the timetable workbook and the student list as sheets in memory, then hands them over for
 * writing. The week map turns a day and period into an elective hour, and the table's cells turn
 * an hour and a column into a group; the timetable sheet follows that path, while class notices
 * look up each student's group by hour. Pages are stacked down one sheet with a row counter passed
 * by reference, which each page function leaves where the next page expects it. GroupWeekSlots and
 * WriteGroupStudentRows are shared with the attendance sheet.
 */
#include "output/workbook_export.h"

#include <algorithm>

#include "data/queries.h"
#include "engine/group_times.h"
#include "output/output_target.h"

namespace tabloria {
namespace {

// Week-map entries and grid cells address hours and columns 1..60; a stored value outside that
// range names no hour.
int HourAt(const TableType& t, int day, int period) {
  const int h = t.WeekMap[day][period];
  // 0 means "no hour"; callers test for it before they use the result as an index or keep the
  // slot.
  return h >= 1 && h <= kMaxHours ? h : 0;
}

// Limits the stored count to what the group's student list can hold, so that loops over 1..n stay
// inside it.
int GroupStudents(const CommonType& g) {
  return std::clamp(g.StCount, 0, kMaxGroupStudents);
}

std::string DayName(int day) {
  return kDayNames[day - 1];
}

// The group's lesson (cut before "+"), "-" and its number within the lesson.
std::string GroupLabel(const TIOObj& io, const CommonType& g) {
  return LessonDisplayName(io, g.Lesson) + "-" + std::to_string(g.GroupNo);
}

// Writes the three school names below row, not in it, and leaves one step after the last name.
// From row 0 the names take rows 1 to 3 and row becomes 4, where the caller's title goes.
void SchoolHeading(const TIOObj& io, Sheet& s, int& row, int last_col) {
  const std::string names[3] = {io.Option.SchoolName1.get(), io.Option.SchoolName2.get(),
                                io.Option.SchoolName3.get()};
  for (int i = 1; i <= 3; ++i) {
    const int r = row + i;
    s.StyleRange(r, 1, r, last_col, CenterBoth);
    s.Merge(r, 1, r, last_col);
    s.StyleCell(r, 1, FontSize(12));
    s.Text(r, 1, names[i - 1]);
  }
  row += 4;
}

// One row per week slot and group, so a group taught in three periods appears three times. With
// row starting at 0, the title is in row 4, the column heads in 5 and the first lesson in 6.
void TimetableSheet(const TIOObj& io, Sheet& s, const WorkbookHooks& hooks) {
  constexpr int kLast = 7;
  for (int c = 1; c <= kLast; ++c) s.StyleColumn(c, CenterBoth);
  int row = 0;
  SchoolHeading(io, s, row, kLast);

  s.RowHeight(row, 35);
  s.StyleRange(row, 1, row, kLast, CenterBoth);
  s.Merge(row, 1, row, kLast);
  s.StyleRange(row, 1, row, kLast, FontSize(14));
  s.Text(row, 1, "SEÇMELİ DERSLER HAFTALIK DERS PROGRAMI");
  ++row;

  s.StyleRange(row, 1, row, kLast, CenterBoth);
  s.StyleRange(row, 1, row, kLast, Bordered);
  const double widths[kLast] = {10, 8, 38, 5, 6, 10, 14};
  const char* captions[kLast] = {"Gün",     "Saat",    "Dersin Adı", "HDS",
                                 "Öğr.Sa.", "Derslik", "Öğretmeni"};
  for (int c = 1; c <= kLast; ++c) {
    s.ColumnWidth(c, widths[c - 1]);
    s.Text(row, c, captions[c - 1]);
  }

  const int header = row;
  // The clamp keeps the column index inside the table's 60 columns, whatever count is stored.
  const int columns = std::clamp(io.Table.ClassCount, 0, kMaxHours);
  for (int d = 1; d <= 7; ++d) {
    // Periods 16..18 exist in the week map but this sheet has never shown them.
    for (int h = 1; h <= 15; ++h) {
      const int e = HourAt(io.Table, d, h);
      // The test of e in the loop condition skips a period without an hour before any cell is
      // read.
      for (int c = 1; e != 0 && c <= columns; ++c) {
        const CommonType* g = io.Groups.Find(io.Table.Cell[e][c]);
        if (g == nullptr) continue;
        const LessonType* l = io.Lessons.Find(g->Lesson);
        ++row;
        s.RowHeight(row, 18);
        s.StyleRow(row, CenterV);
        s.Text(row, 1, DayName(d));
        s.Text(row, 2, std::to_string(h) + ".Ders");
        s.Text(row, 3, GroupLabel(io, *g));
        s.Text(row, 4, l != nullptr ? std::to_string(l->Wl) : "");
        s.Text(row, 5, std::to_string(g->StCount));
        s.Text(row, 6, RoomName(io, g->Room));
        s.Text(row, 7, TeacherName(io, g->Teacher));
        s.StyleRange(row, 1, row, kLast, Bordered);
      }
      hooks.Step();
    }
    // Leaves a blank row between days. Three lessons on day 1 fill rows 6 to 8, row becomes 9, and
    // the next lesson goes to 10. Days before the first lesson add nothing, but later days without
    // lessons still add a row.
    if (row != header) ++row;
  }
  s.page.left = 20;
  s.page.right = 10;
}

// Writes one group's page and takes the engine because GroupTimesText needs it. From row 0 with 20
// students: school names in 1 to 3, title in 4, details in 5 to 8, column heads in 10, students in
// 11 to 30, the two signature lines in 35 and 36. Row ends at 37, which starts the next page as a
// blank row, since SchoolHeading writes below it.
void GroupPage(TEngine& e, Sheet& s, int& row, const CommonType& g) {
  const TIOObj& io = e.io;
  constexpr int kLast = 5;
  SchoolHeading(io, s, row, kLast);
  const int r = row;
  s.RowHeight(r, 35);
  for (int i = 1; i <= 4; ++i) s.RowHeight(r + i, 20);
  s.StyleRange(r, 1, r, kLast, CenterBoth);
  s.Merge(r, 1, r, kLast);
  s.StyleCell(r, 1, FontSize(12));
  s.Text(r, 1, LessonDisplayName(io, g.Lesson) + "  (  " + std::to_string(g.GroupNo) + "  )");
  s.StyleCell(r + 1, 1, FontSize(10));
  s.StyleCell(r + 1, 2, FontSize(10));

  const LessonType* l = io.Lessons.Find(g.Lesson);
  s.Text(r + 1, 1, "Ders Zamanı :");
  s.Text(r + 1, 3, GroupTimesText(e, g.No));
  s.Text(r + 2, 1, "Haftalık Ders Saati :");
  s.Text(r + 2, 3, l != nullptr ? std::to_string(l->Wl) : "");
  s.Text(r + 3, 1, "Dersin Yapılacağı Yer :");
  s.Text(r + 3, 3, RoomName(io, g.Room));
  s.Text(r + 4, 1, "Dersin Öğretmeni :");
  s.Text(r + 4, 3, TeacherName(io, g.Teacher));
  row += 6;

  const int n = GroupStudents(g);
  s.StyleRange(row, 1, row + n, kLast, Bordered);
  s.StyleRange(row, 1, row + n, kLast, CenterV);
  s.RowHeight(row, 45);
  s.StyleRange(row, 1, row, kLast, CenterBoth);
  const double widths[kLast] = {8, 10, 10, 40, 25};
  const char* captions[kLast] = {"Sıra\nNo", "Sınıfı", "Öğrenci\nNo", "Adı Soyadı", "Açıklama"};
  for (int c = 1; c <= kLast; ++c) {
    s.ColumnWidth(c, widths[c - 1]);
    s.Text(row, c, captions[c - 1]);
  }
  WriteGroupStudentRows(io, s, row, g, n, 18);
  row += n + 1;
  row += 2;
  for (int i = 2; i <= 3; ++i) {
    s.Merge(row + i, 4, row + i, kLast);
    s.StyleRange(row + i, 4, row + i, kLast, [](CellStyle& st) { st.center_h = true; });
  }
  s.Text(row + 2, 4, io.Option.Title1Line1.get());
  s.Text(row + 3, 4, io.Option.Title1Line2.get());
  // The break must name the row that row moves to next, or the pages drift from their breaks.
  s.PageBreakAbove(row + 4);
  row += 4;
}

// A week slot together with its elective hour, so that class pages need not read the week map
// again.
struct ClassSlot {
  int day, period, hour;
};

// Writes one class's notice: its students down, the week's slots across. Unlike GroupPage it
// writes in row itself, so the caller starts at 1. With 30 students the title is in row 1, the
// column heads in 4, the students in 5 to 34, and the next page starts at 37.
void ClassPage(const TIOObj& io, Sheet& s, int& row, const ClssType& c,
               const std::vector<ClassSlot>& slots) {
  const int last = c.clc + 3;
  const int r = row;
  for (int i = 0; i < 3; ++i) s.RowHeight(r + i, 20);
  s.StyleRange(r, 1, r, last, CenterBoth);
  s.Merge(r, 1, r, last);
  s.StyleCell(r, 1, FontSize(12));
  s.Text(r, 1, "SEÇMELİ DERS PROGRAMI");
  s.StyleCell(r + 1, 1, FontSize(10));
  s.StyleCell(r + 1, 2, FontSize(10));
  s.Text(r + 1, 1, "Sınıfın Adı :");
  s.Text(r + 1, 3, c.Clss.get());
  row += 3;

  s.RowHeight(row, 45);
  s.StyleRange(row, 1, row, last, CenterBoth);
  s.ColumnWidth(1, 4);
  s.ColumnWidth(2, 5);
  s.ColumnWidth(3, 20);
  for (int col = 4; col <= last; ++col) s.ColumnWidth(col, 13);
  s.StyleRow(row, Font("Arial", 8));
  s.Text(row, 1, "Sıra\nNo");
  s.Text(row, 2, "Öğrenci\nNo");
  s.Text(row, 3, "Adı Soyadı");
  // Slot k belongs in column k + 3, here and in the student rows below; both loops must keep the
  // same offset.
  for (size_t k = 1; k <= slots.size(); ++k) {
    const ClassSlot& slot = slots[k - 1];
    s.Text(row, static_cast<int>(k) + 3,
           std::to_string(k) + "\n" + DayName(slot.day) + "\n" + std::to_string(slot.period) +
               ". DERS");
  }

  // Gathered before anything is drawn, because the bordered range needs the number of students.
  // They keep the order of the student list.
  std::vector<const StudentType*> members;
  for (const StudentType& st : io.Students.items) {
    if (st.Clss == c.No) members.push_back(&st);
  }
  const int n = static_cast<int>(members.size());
  s.StyleRange(row, 1, row + n, last, Bordered);
  for (int p = 1; p <= n; ++p) {
    const StudentType& st = *members[p - 1];
    const int sr = row + p;
    s.Number(sr, 1, p);
    s.Text(sr, 2, st.Id.get());
    s.Text(sr, 3, st.Student.get());
    s.RowHeight(sr, 25);
    s.StyleRow(sr, [](CellStyle& cs) {
      cs.font_name = "Arial";
      cs.font_size = 6;
      cs.wrap = true;
    });
    for (size_t k = 1; k <= slots.size(); ++k) {
      const CommonType* g = io.Groups.Find(st.TB[slots[k - 1].hour]);
      // No group at that hour leaves the cell empty.
      if (g == nullptr) continue;
      std::string text = GroupLabel(io, *g);
      // Room 0 means none is assigned, so the second line is left out.
      if (g->Room != 0) text += "\n" + RoomName(io, g->Room);
      s.Text(sr, static_cast<int>(k) + 3, text);
    }
  }
  row += n + 1;
  s.PageBreakAbove(row + 2);
  row += 2;
}

}  // namespace

std::vector<WeekSlot> GroupWeekSlots(const TIOObj& io, const CommonType& g) {
  std::vector<WeekSlot> slots;
  const LessonType* l = io.Lessons.Find(g.Lesson);
  if (l == nullptr || g.Placed == 0) return slots;
  // A unit of 0 or less counts as 1, which keeps the division below from failing.
  const int unit = io.Table.PeriodUnit > 0 ? io.Table.PeriodUnit : 1;
  // The hours are consecutive, counted in whole units. Hour 4 with Wl 4 and unit 2 gives hours 4
  // and 5. If Wl is smaller than the unit, last falls below first and no slot matches.
  const int first = g.Hour, last = g.Hour + l->Wl / unit - 1;
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 18; ++p) {
      const int h = HourAt(io.Table, d, p);
      if (h != 0 && h >= first && h <= last) slots.push_back({d, p});
    }
  }
  return slots;
}

void BuildTimetableSheets(TIOObj& io, std::vector<Sheet>& sheets, const WorkbookHooks& hooks) {
  // With 12 groups and 5 classes the counter starts at 18, shows 17 after the first sheet, 5 after
  // the groups and 0 at the end.
  int counter = io.Groups.Count() + io.Classes.Count() + 1;
  hooks.Show(counter);
  // All three sheets are added before any reference to one is taken, because growing the vector
  // may move its elements. They are then addressed as 0, 1 and 2, so the vector must be empty on
  // entry.
  sheets.emplace_back("Ders Programı");
  sheets.emplace_back("Öğrenci Listeleri");
  sheets.emplace_back("Sınıf Duyuruları");

  TimetableSheet(io, sheets[0], hooks);
  hooks.Show(--counter);
  hooks.Step();

  TEngine engine(io);
  Sheet& groups = sheets[1];
  int row = 0;
  for (const CommonType& g : io.Groups.items) {
    GroupPage(engine, groups, row, g);
    hooks.Show(--counter);
    hooks.Step();
  }
  groups.page.left = 20;
  groups.page.right = 10;

  // Collected once, over all 18 periods, and shared by all class pages.
  std::vector<ClassSlot> slots;
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 18; ++p) {
      if (const int h = HourAt(io.Table, d, p); h != 0) slots.push_back({d, p, h});
    }
  }
  Sheet& notices = sheets[2];
  // Starts at 1, not 0, because ClassPage has no school heading that writes below row.
  row = 1;
  for (const ClssType& c : io.Classes.items) {
    ClassPage(io, notices, row, c, slots);
    hooks.Show(--counter);
    hooks.Step();
  }
  notices.page.landscape = true;
  notices.page.left = 20;
  notices.page.right = 10;
}

void ExportTimetable(TIOObj& io, const std::filesystem::path& path, const WorkbookHooks& hooks) {
  BuildAndWrite(CheckedOutputTarget(io, path),
                [&](std::vector<Sheet>& sheets) { BuildTimetableSheets(io, sheets, hooks); });
}

void BuildStudentList(const TIOObj& io, const std::vector<int>& students,
                      std::vector<Sheet>& sheets) {
  Sheet& s = sheets.emplace_back("Sheet1");
  for (size_t i = 1; i <= students.size(); ++i) {
    const StudentType* st = io.Students.Find(students[i - 1]);
    // The row and the number both follow the list position, so a skipped entry leaves a gap: if
    // the second of three is unknown, rows 1 and 3 are filled and numbered 1 and 3.
    if (st == nullptr) continue;
    const int r = static_cast<int>(i);
    s.Text(r, 1, std::to_string(i));
    s.Text(r, 2, st->Id.get());
    s.Text(r, 3, st->Student.get());
    s.Text(r, 4, ClassName(io, st->Clss));
    s.Number(r, 5, StudentLoad(io, st->No));
  }
}

void ExportStudentList(const TIOObj& io, const std::vector<int>& students,
                       const std::filesystem::path& path) {
  BuildAndWrite(CheckedOutputTarget(io, path),
                [&](std::vector<Sheet>& sheets) { BuildStudentList(io, students, sheets); });
}

// Row is the heading row, and students are stored from index 1. The caller must pass an n already
// limited to the list's size, as both page functions do.
void WriteGroupStudentRows(const TIOObj& io, Sheet& s, int row, const CommonType& g, int n,
                           int height) {
  for (int i = 1; i <= n; ++i) {
    const StudentType* st = io.Students.Find(g.St[i]);
    s.Number(row + i, 1, i);
    // An entry that names no student still gets its number and height, so the list keeps n rows
    // and the caller's row count holds.
    if (st != nullptr) {
      s.Text(row + i, 2, ClassName(io, st->Clss));
      s.Text(row + i, 3, st->Id.get());
      s.Text(row + i, 4, "  " + st->Student.get());
    }
    s.RowHeight(row + i, height);
  }
}

}  // namespace tabloria
