/*
 * Runs the checks that follow references between records and test flags, limits and text lengths,
 * and joins them with the range, choice and occupancy checks into one list. Each public check
 * makes its own Checker over a local vector, and the helpers above pass that Checker along. The
 * Checker appends problems until the limit is reached and ignores the rest, so the helpers may go
 * on calling it. The program is only read, never repaired.
 */
#include "data/program_checks.h"

#include "data/invariant_checks.h"
#include "data/io_obj.h"
#include "data/lesson_limits.h"
#include "data/problem_checker.h"

namespace tabloria {
namespace {

using std::to_string;

// Calls check with each record and its 1-based position in the list. That position, not the
// record's No, is what a problem reports: items[0] is record 1. The limit is tested between
// records, so a full list of problems ends the walk early.
template <class R, class F>
void EachRecord(Checker& c, const RecordList<R>& list, F check) {
  for (size_t i = 0; i < list.items.size() && !c.Done(); ++i) {
    check(list.items[i], static_cast<int>(i + 1));
  }
}

// Hour tables (TB) of students, rooms and teachers name groups.
template <class R>
void HourRefs(Checker& c, const char* f, const RecordList<R>& list, const GroupList& groups) {
  EachRecord(c, list, [&](const R& r, int rec) {
    // Ref accepts 0 as no reference, so an hour without a group gives no problem.
    for (int h = 1; h <= kMaxHours; ++h) c.Ref(f, rec, FieldName("TB", h), r.TB[h], groups, "grup");
  });
}

void LessonRefs(Checker& c, const TIOObj& io) {
  const char* f = "lesson.tbr";
  EachRecord(c, io.Lessons, [&](const LessonType& l, int rec) {
    for (int g = 1; g <= kMaxHours; ++g)
      c.Ref(f, rec, FieldName("TL", g), l.TL[g], io.Groups, "grup");
    // This loop runs over every student slot of every lesson, so it also stops within a record
    // once the limit is reached.
    for (int s = 1; s <= kMaxStudents && !c.Done(); ++s) {
      // Without this skip, the index check below would report each unused student number as a
      // missing student.
      if (l.PN[s] == 0) continue;
      c.Ref(f, rec, FieldName("PN", s), l.PN[s], io.Groups, "grup");
      // In PN the index is a reference too: PN[12] = 40 ties student 12 to group 40, so both
      // numbers must exist. The problem names the same entry in either case.
      c.Ref(f, rec, FieldName("PN", s), s, io.Students, "öğrenci");
    }
  });
}

void GroupRefs(Checker& c, const TIOObj& io) {
  const char* f = "common.tbr";
  EachRecord(c, io.Groups, [&](const CommonType& g, int rec) {
    // Ref would let 0 pass as no reference, but a group must have a lesson, so 0 is reported here.
    // A lesson number such as 7 with no record behind it is reported by the next line instead; the
    // two never fire together.
    if (g.Lesson == 0) c.Add(f, rec, "Lesson", "grup hiçbir derse bağlı değil");
    c.Ref(f, rec, "Lesson", g.Lesson, io.Lessons, "ders");
    c.Ref(f, rec, "Teacher", g.Teacher, io.Teachers, "öğretmen");
    c.Ref(f, rec, "Room", g.Room, io.Rooms, "derslik");
    // StCount comes from the record and may be out of range. Clamping keeps the loop inside St: a
    // negative count checks nobody, and one that is too large stops at the last slot.
    const int n = std::clamp(g.StCount, 0, kMaxGroupStudents);
    for (int i = 1; i <= n; ++i) c.Ref(f, rec, FieldName("St", i), g.St[i], io.Students, "öğrenci");
  });
}

template <class A>
void Texts(Checker& c, const char* f, int rec, const char* name, const A& arr) {
  // These arrays are 1-based, so size() itself is the last valid index.
  for (int i = 1; i <= A::size(); ++i) c.Text(f, rec, FieldName(name, i), arr[i]);
}

// Compares the stored length byte of each text with its field's capacity: EduYear holds 20
// characters, so a length of 25 is reported. Tables and options have no list of records and are
// reported as record 1.
void TextLengths(Checker& c, const TIOObj& io) {
  EachRecord(c, io.Progs, [&](const ProgType& p, int rec) {
    c.Text("prog.tbr", rec, "EduYear", p.EduYear);
    c.Text("prog.tbr", rec, "Name", p.Name);
    c.Text("prog.tbr", rec, "Kurum_Kodu", p.Kurum_Kodu);
  });
  EachRecord(c, io.Lessons, [&](const LessonType& l, int rec) {
    c.Text("lesson.tbr", rec, "Lesson", l.Lesson);
    c.Text("lesson.tbr", rec, "SLesson", l.SLesson);
    c.Text("lesson.tbr", rec, "Group", l.Group);
  });
  EachRecord(c, io.Classes, [&](const ClssType& k, int rec) {
    c.Text("clss.tbr", rec, "Clss", k.Clss);
    c.Text("clss.tbr", rec, "filepathstr", k.filepathstr);
  });
  EachRecord(c, io.Students, [&](const StudentType& s, int rec) {
    c.Text("student.tbr", rec, "Id", s.Id);
    c.Text("student.tbr", rec, "Student", s.Student);
    Texts(c, "student.tbr", rec, "OE", s.OE);
    Texts(c, "student.tbr", rec, "OL", s.OL);
  });
  EachRecord(c, io.Rooms, [&](const RoomType& r, int rec) {
    c.Text("room.tbr", rec, "Room", r.Room);
    c.Text("room.tbr", rec, "SRoom", r.SRoom);
  });
  EachRecord(c, io.Teachers, [&](const TeacherType& t, int rec) {
    c.Text("teacher.tbr", rec, "Name", t.Name);
    c.Text("teacher.tbr", rec, "SName", t.SName);
    c.Text("teacher.tbr", rec, "Branch", t.Branch);
  });
  Texts(c, "table.tbr", 1, "ClassName", io.Table.ClassName);
  Texts(c, "table.tbr", 1, "PeriodTime", io.Table.PeriodTime);
  const OptionType& o = io.Option;
  // A braced list needs a single element type, so only fields of the same ShortString capacity can
  // share one loop. A new option text of another capacity needs its own list or a direct call.
  for (const auto& [name, text] :
       {std::pair{"SchoolName1", &o.SchoolName1}, std::pair{"SchoolName2", &o.SchoolName2},
        std::pair{"SchoolName3", &o.SchoolName3}, std::pair{"PrintFont", &o.PrintFont}}) {
    c.Text("option.tbr", 1, name, *text);
  }
  for (const auto& [name, text] :
       {std::pair{"Title1Line1", &o.Title1Line1}, std::pair{"Title1Line2", &o.Title1Line2},
        std::pair{"Title2Line1", &o.Title2Line1}, std::pair{"Title2Line2", &o.Title2Line2}}) {
    c.Text("option.tbr", 1, name, *text);
  }
  c.Text("global.prg", 1, "EntryPassword", io.Global.EntryPassword);
}

}  // namespace

std::vector<Problem> CheckReferences(const TIOObj& io, size_t limit) {
  std::vector<Problem> out;
  Checker c(out, limit);
  LessonRefs(c, io);
  GroupRefs(c, io);
  EachRecord(c, io.Students, [&](const StudentType& s, int rec) {
    c.Ref("student.tbr", rec, "Clss", s.Clss, io.Classes, "sınıf");
  });
  HourRefs(c, "student.tbr", io.Students, io.Groups);
  HourRefs(c, "room.tbr", io.Rooms, io.Groups);
  HourRefs(c, "teacher.tbr", io.Teachers, io.Groups);
  return out;
}

std::vector<Problem> CheckFieldValues(const TIOObj& io, size_t limit) {
  std::vector<Problem> out;
  Checker c(out, limit);
  EachRecord(c, io.Lessons, [&](const LessonType& l, int rec) {
    c.Value("lesson.tbr", rec, "GX", l.GX, 0, 1);
    c.Value("lesson.tbr", rec, "gr_mx", l.gr_mx, 0, kMaxLessonGroupSize);
    c.Value("lesson.tbr", rec, "gr_mn", l.gr_mn, 0, kMaxLessonGroupSize);
  });
  c.Value("table.tbr", 1, "GroupMin", io.Table.GroupMin, 0, kMaxRecords);
  // Zero or less means the default of 200; anything below -3600 is no value a screen writes.
  c.Value("table.tbr", 1, "GroupMax", io.Table.GroupMax, -kMaxRecords, kMaxRecords);
  TextLengths(c, io);
  return out;
}

std::vector<Problem> CheckProgram(const TIOObj& io, size_t limit) {
  std::vector<Problem> all;
  // The order here is the order of the result. The limit has to be passed explicitly, because
  // default arguments are lost when a function is called through a pointer.
  for (auto check :
       {CheckRecords, CheckChoices, CheckOccupancy, CheckReferences, CheckFieldValues}) {
    for (Problem& p : check(io, limit)) {
      // Each check may return up to limit problems on its own, so the total is capped again here.
      // With a limit of 10, seven problems from the first check leave room for three from the
      // later ones.
      if (all.size() < limit) all.push_back(std::move(p));
    }
  }
  return all;
}

}  // namespace tabloria
