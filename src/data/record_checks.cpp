/*
 * Walks a loaded program and reports, without changing it, numbers that fall outside their
 * permitted range. CheckRecords creates one Checker over the result vector and passes it through
 * the lists in turn, so the checks share one limit and problems come out file by file. The record
 * loops ask Done() before each record and stop once it is true. Groups are checked together with
 * the lesson list, because the latest hour at which a group may start depends on the length of its
 * lesson.
 */
#include "data/record_checks.h"

#include "data/io_obj.h"
#include "data/problem_checker.h"

namespace tabloria {
namespace {

// References are checked from 0, not 1, since 0 stands for none: Find(0) gives nullptr.
constexpr int kNo = kMaxRecords;
constexpr int kStudentNo = kMaxStudents;

void CheckLessons(Checker& c, const LessonList& list) {
  const char* f = "lesson.tbr";
  c.UniqueNos(f, list, kNo);
  for (size_t i = 0; i < list.items.size() && !c.Done(); ++i) {
    const LessonType& l = list.items[i];
    const int r = static_cast<int>(i + 1);
    c.Value(f, r, "Wl", l.Wl, 0, kMaxHours);
    c.Value(f, r, "SX", l.SX, 0, kMaxRecords);
    c.Value(f, r, "grc", l.grc, 0, kMaxHours);
    // SX is the bound for SN, so its own range is checked first; PN and TL have fixed bounds.
    c.Entries(f, r, "SN", l.SN, l.SX, 0, kStudentNo);
    c.Entries(f, r, "PN", l.PN, kMaxStudents, 0, kNo);
    c.Entries(f, r, "TL", l.TL, 60, 0, kNo);
  }
}

void CheckStudents(Checker& c, const StudentList& list) {
  const char* f = "student.tbr";
  c.UniqueNos(f, list, kStudentNo);
  for (size_t i = 0; i < list.items.size() && !c.Done(); ++i) {
    const StudentType& s = list.items[i];
    const int r = static_cast<int>(i + 1);
    c.Value(f, r, "Clss", s.Clss, 0, kNo);
    c.Value(f, r, "LX", s.LX, 0, kMaxChoices);
    c.Value(f, r, "OX", s.OX, 0, kMaxChoices);
    c.Entries(f, r, "LN", s.LN, s.LX, 0, kNo);
    c.Entries(f, r, "TB", s.TB, 60, 0, kNo);
  }
}

template <class R>
void CheckTimetableUser(Checker& c, const char* f, const RecordList<R>& list) {
  c.UniqueNos(f, list, kNo);
  for (size_t i = 0; i < list.items.size() && !c.Done(); ++i) {
    c.Entries(f, static_cast<int>(i + 1), "TB", list.items[i].TB, 60, 0, kNo);
  }
}

void CheckGroups(Checker& c, const GroupList& list, const LessonList& lessons) {
  const char* f = "common.tbr";
  c.UniqueNos(f, list, kNo);
  for (size_t i = 0; i < list.items.size() && !c.Done(); ++i) {
    const CommonType& g = list.items[i];
    const int r = static_cast<int>(i + 1);
    c.Value(f, r, "Lesson", g.Lesson, 0, kNo);
    c.Value(f, r, "Teacher", g.Teacher, 0, kNo);
    c.Value(f, r, "Room", g.Room, 0, kNo);
    c.Value(f, r, "GroupNo", g.GroupNo, 0, kMaxHours);
    c.Value(f, r, "StCount", g.StCount, 0, kMaxGroupStudents);
    c.Value(f, r, "Hour", g.Hour, 0, kMaxHours);
    c.Value(f, r, "Column", g.Column, 0, kMaxHours);
    c.Entries(f, r, "St", g.St, g.StCount, 0, kStudentNo);
    // Find relies on the lesson list having been reindexed. A Lesson without a record gives
    // nullptr, and the length check is then skipped.
    const LessonType* l = lessons.Find(g.Lesson);
    // A group of Wl hours starting at Hour ends at Hour + Wl - 1. With Wl 3 and Hour kMaxHours - 1
    // that is kMaxHours + 1, one too far. Hour 0 is exempt.
    if (g.Hour >= 1 && l != nullptr && g.Hour + l->Wl - 1 > kMaxHours) {
      c.Add(f, r, "Hour",
            std::to_string(l->Wl) + " saatlik bir grup " + std::to_string(g.Hour) +
                ". seçmeli ders saatinde başlayamaz");
    }
  }
}

void CheckTable(Checker& c, const TableType& t) {
  const char* f = "table.tbr";
  c.Value(f, 1, "HourCount", t.HourCount, 0, kMaxHours);
  c.Value(f, 1, "ClassCount", t.ClassCount, 0, kMaxHours);
  c.Value(f, 1, "PeriodUnit", t.PeriodUnit, 0, kMaxHours);
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 18; ++p) {
      c.Value(f, 1, FieldName("WeekMap", d, p), t.WeekMap[d][p], 0, kMaxHours);
    }
  }
  // Done() is asked once per row of 60 cells, not for each cell.
  for (int h = 1; h <= 60 && !c.Done(); ++h) {
    for (int k = 1; k <= 60; ++k) {
      c.Value(f, 1, FieldName("Cell", h, k), t.Cell[h][k], 0, kNo);
    }
  }
}

}  // namespace

// Record 3 with field Wl gives "lesson.tbr: kayıt 3: alan Wl: " and the message; record 0 or an
// empty field drops its part.
std::string Problem::Text() const {
  std::string s = file;
  if (record > 0) s += ": kayıt " + std::to_string(record);
  if (!field.empty()) s += ": alan " + field;
  return s + ": " + message;
}

std::vector<Problem> CheckRecords(const TIOObj& io, size_t limit) {
  std::vector<Problem> out;
  Checker c(out, limit);
  c.UniqueNos("prog.tbr", io.Progs, kNo);
  CheckLessons(c, io.Lessons);
  c.UniqueNos("clss.tbr", io.Classes, kNo);
  CheckStudents(c, io.Students);
  CheckTimetableUser(c, "room.tbr", io.Rooms);
  CheckTimetableUser(c, "teacher.tbr", io.Teachers);
  CheckGroups(c, io.Groups, io.Lessons);
  CheckTable(c, io.Table);
  c.Value("global.prg", 1, "LinkCount", io.Global.LinkCount, 0, 20);
  return out;
}

}  // namespace tabloria
