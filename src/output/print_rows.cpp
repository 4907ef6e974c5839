/*
 * Turns the open program's tables into the plain texts of one programme page. The week map says
 * which elective hour falls on a day and lesson hour, the person's own table says which group that
 * hour holds, and the group record leads to lesson, teacher and room. MakePageContent gathers the
 * heading, person block and signature and takes its rows from CollectRows, which looks the person
 * up and hands the record to one template shared by students and teachers. The program is only
 * read here.
 */
#include "output/print_rows.h"

#include "data/queries.h"

namespace tabloria {
namespace {

constexpr int kDays = 7;
constexpr int kLessonHours = 18;

// "DERSİN ADI" text of a group: its lesson up to the first "+", a dash and its number.
std::string GroupText(const TIOObj& io, const CommonType& g) {
  return LessonDisplayName(io, g.Lesson) + "-" + std::to_string(g.GroupNo);
}

// Joins two tables slot by slot: with WeekMap[1][3] = 5 and TB[5] = 12 the row is headed
// "Pazartesi 3.DERS" and describes group 12. Person only needs a TB indexed by elective hour, so
// one body serves both record types.
template <class Person>
std::vector<PrintRow> Rows(const TIOObj& io, PrintKind kind, const Person& p) {
  std::vector<PrintRow> rows;
  for (int d = 1; d <= kDays; ++d) {
    for (int h = 1; h <= kLessonHours; ++h) {
      const int e = io.Table.WeekMap[d][h];
      // The week map is read from a file: an hour outside the persons' tables is no hour.
      if (e < 1 || e > kMaxHours || p.TB[e] <= 0) continue;
      PrintRow row;
      row[0] = DayName(d) + " " + std::to_string(h) + ".DERS";
      // A group number whose group no longer exists keeps its slot, with nothing to name in it.
      if (const CommonType* g = io.Groups.Find(p.TB[e])) {
        const std::string room = g->Room >= 1 ? RoomName(io, g->Room) : std::string();
        // The column order must stay in step with ColumnCaptions: the group text is the second
        // column for students but the third for teachers.
        if (kind == PrintKind::Students) {
          row[1] = GroupText(io, *g);
          row[2] = g->Teacher >= 1 ? TeacherName(io, g->Teacher) : std::string();
        } else {
          row[2] = GroupText(io, *g);
        }
        row[3] = room;
      }
      // Outside the group lookup, so a teacher's row has its start time even when the group is
      // gone. The index is the lesson hour h, not the elective hour e.
      if (kind == PrintKind::Teachers) row[1] = io.Table.PeriodTime[h].get();
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace

std::string DayName(int day) {
  static const char* const kNames[kDays] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                            "Cuma",      "Cumartesi", "Pazar"};
  return day >= 1 && day <= kDays ? kNames[day - 1] : "";
}

const std::array<const char*, 4>& ColumnCaptions(PrintKind kind) {
  static const std::array<const char*, 4> kStudent = {"DERS ZAMANI", "DERSİN ADI", "ÖĞRETMENİ",
                                                      "DERSLİK"};
  static const std::array<const char*, 4> kTeacher = {"DERS ZAMANI", "BAŞLAMA SAATİ", "DERSİN ADI",
                                                      "DERSLİK"};
  return kind == PrintKind::Students ? kStudent : kTeacher;
}

std::vector<PrintRow> CollectRows(const TIOObj& io, PrintKind kind, int person_no) {
  if (kind == PrintKind::Students) {
    const StudentType* s = io.Students.Find(person_no);
    return s != nullptr ? Rows(io, kind, *s) : std::vector<PrintRow>{};
  }
  const TeacherType* t = io.Teachers.Find(person_no);
  return t != nullptr ? Rows(io, kind, *t) : std::vector<PrintRow>{};
}

PageContent MakePageContent(const TIOObj& io, PrintKind kind, int person_no,
                            const std::string& title, const std::string& date) {
  PageContent c;
  c.kind = kind;
  c.heading[0] = io.Option.SchoolName1.get();
  c.heading[1] = io.Option.SchoolName2.get();
  c.heading[2] = io.Option.SchoolName3.get();
  // Without a record for the current program the fourth heading line stays empty.
  if (const ProgType* p = io.Progs.Find(io.CurrentProgNo)) {
    c.heading[3] = p->EduYear.get() + "  " + p->Name.get();
  }
  c.date = date;
  if (kind == PrintKind::Students) {
    const StudentType* s = io.Students.Find(person_no);
    // For an unknown number the labels stay and only the values are empty, so the block keeps its
    // three lines.
    c.person = {{"ÖĞRENCİ NO", s != nullptr ? s->Id.get() : ""},
                {"ADI SOYADI", s != nullptr ? s->Student.get() : ""},
                {"SINIFI", s != nullptr ? ClassName(io, s->Clss) : ""}};
  } else {
    const TeacherType* t = io.Teachers.Find(person_no);
    c.person = {{"ADI SOYADI", t != nullptr ? t->Name.get() : ""}};
  }
  c.signature = {io.Option.Title1Line1.get(), io.Option.Title1Line2.get()};
  c.title = title + " PROGRAMINIZ";
  c.rows = CollectRows(io, kind, person_no);
  return c;
}

}  // namespace tabloria
