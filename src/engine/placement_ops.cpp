#include "engine/placement_ops.h"

#include <algorithm>

#include "engine/conflict_tests.h"
#include "engine/resource_marks.h"

namespace tabloria {
namespace {

bool IsStudentNo(int s) {
  return s >= 1 && s <= kMaxStudents;
}

bool InColumns(int c) {
  return c >= 1 && c <= kMaxHours;
}

// Room for n more entries when the journal is on.
bool JournalRoom(const TEngine& e, size_t n) {
  return !e.journal_on || e.journal.size() + n <= PlacementJournal::kCapacity;
}

void Journal(TEngine& e, JournalOp op, const CommonType& g, int student, int slot) {
  if (!e.journal_on) return;
  JournalEntry j{op};
  if (op == JournalOp::Placed || op == JournalOp::Unplaced) {
    j.hour = g.Hour;
    j.column = g.Column;
  }
  j.student = student;
  j.slot = slot;
  j.group = g.No;
  j.group_missing = g.Missing;
  j.missing_used = e.missing_used;
  e.journal.Append(j);
}

void WriteCells(TEngine& e, const CommonType& g, int span, int value) {
  for (int i = 0; i < span; ++i) e.io.Table.Cell[g.Hour + i][g.Column] = value;
}

void WriteStudentHours(StudentType* s, const CommonType& g, int span, int value) {
  if (s == nullptr) return;
  for (int i = 0; i < span; ++i) s->TB[g.Hour + i] = value;
}

// The group's place is inside the grid.
bool PlaceInGrid(const TEngine& e, const CommonType& g, const LessonType& l) {
  return g.Placed != 0 && InColumns(g.Column) && HoursInGrid(g.Hour, e.Span(l));
}

// 1-based place of the student in St, 0 when he is not listed. A rollback, and RemoveAllStudents
// mostly, take out the student listed last, so that place is looked at first.
int SlotOf(const CommonType& g, int student) {
  const int n = std::clamp(g.StCount, 0, kMaxGroupStudents);
  if (n >= 1 && g.St[n] == student) return n;
  for (int i = 1; i < n; ++i) {
    if (g.St[i] == student) return i;
  }
  return 0;
}

// Seats the student; in list mode at St[slot] (the later ones move up), slot 0 = at the end.
bool Seat(TEngine& e, int group, int student, SeatMode mode, int slot) {
  CommonType* g = e.io.Groups.Find(group);
  LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr || !IsStudentNo(student) || !PlaceInGrid(e, *g, *l)) return false;
  if (g->StCount < 0 || g->StCount >= kMaxGroupStudents || !JournalRoom(e, 1)) return false;
  // One group per lesson: a second seat would overwrite PN and list the student twice.
  if (l->PN[student] != 0) return false;
  ++g->StCount;
  --e.student_deficit;
  l->PN[student] = g->No;
  if (mode == SeatMode::List) {
    const int at = slot >= 1 && slot < g->StCount ? slot : g->StCount;
    for (int i = g->StCount; i > at; --i) g->St[i] = g->St[i - 1];
    g->St[at] = student;
  }
  WriteStudentHours(e.io.Students.Find(student), *g, e.Span(*l), g->No);
  Journal(e, JournalOp::StudentAdded, *g, student, 0);
  return true;
}

}  // namespace

bool PlaceGroup(TEngine& e, int hour, int column, int group) {
  CommonType* g = e.io.Groups.Find(group);
  LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr || g->Placed != 0 || !InColumns(column) || !HoursInGrid(hour, e.Span(*l)) ||
      !JournalRoom(e, 1)) {
    return false;
  }
  --e.group_deficit;
  g->Hour = hour;
  g->Column = column;
  g->Placed = 1;
  WriteCells(e, *g, e.Span(*l), g->No);
  if (g->GroupNo >= 1 && g->GroupNo <= kMaxHours) l->TL[g->GroupNo] = g->No;
  if (g->Teacher > 0) MarkTeacher(e, g->No, g->Teacher);
  Journal(e, JournalOp::Placed, *g, 0, 0);
  return true;
}

bool UnplaceGroup(TEngine& e, int group, SeatMode mode) {
  CommonType* g = e.io.Groups.Find(group);
  LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr || !PlaceInGrid(e, *g, *l)) return false;
  if (!JournalRoom(e, static_cast<size_t>(std::max(g->StCount, 0)) + 1)) return false;
  ++e.group_deficit;
  // The students always leave with the group: seats left behind would point at hours the group
  // no longer has. During a rollback their entries have been undone already.
  if (!e.rolling_back) RemoveAllStudents(e, group, mode);
  Journal(e, JournalOp::Unplaced, *g, 0, 0);
  if (g->GroupNo >= 1 && g->GroupNo <= kMaxHours) l->TL[g->GroupNo] = 0;
  WriteCells(e, *g, e.Span(*l), 0);
  if (g->Teacher > 0) UnmarkTeacher(e, g->No, g->Teacher);
  g->Missing = 0;
  g->Hour = 0;
  g->Column = 0;
  g->Placed = 0;
  return true;
}

bool AddStudent(TEngine& e, int group, int student, SeatMode mode) {
  return Seat(e, group, student, mode, 0);
}

bool RemoveStudent(TEngine& e, int group, int student, SeatMode mode) {
  CommonType* g = e.io.Groups.Find(group);
  LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr || !IsStudentNo(student) || !JournalRoom(e, 1)) return false;
  const int slot = mode == SeatMode::List ? SlotOf(*g, student) : 0;
  Journal(e, JournalOp::StudentRemoved, *g, student, slot);
  ++e.student_deficit;
  if (g->StCount > 0) --g->StCount;
  l->PN[student] = 0;
  if (slot > 0) {
    for (int i = slot; i <= g->StCount; ++i) g->St[i] = g->St[i + 1];
    g->St[g->StCount + 1] = 0;
  }
  if (PlaceInGrid(e, *g, *l)) WriteStudentHours(e.io.Students.Find(student), *g, e.Span(*l), 0);
  return true;
}

void RemoveAllStudents(TEngine& e, int group, SeatMode mode) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr) return;
  // RemoveStudent changes PN and St only, never SN, so SN can be walked in place. The walk goes
  // from the end: St lists the members mostly in SN's order, so each one taken out is then the
  // last listed and the others need not move up.
  for (int k = std::clamp(l->SX, 0, IntegerType::size()); k >= 1; --k) {
    const int s = l->SN[k];
    if (IsStudentNo(s) && l->PN[s] == group) RemoveStudent(e, group, s, mode);
  }
}

bool MakeRoom(TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr || l->grc == 1) return false;
  const int sx = std::clamp(l->SX, 0, IntegerType::size());
  const int groups = std::clamp(l->grc, 0, kMaxHours);
  for (int k = 1; k <= sx; ++k) {
    const int s = l->SN[k];
    if (!IsStudentNo(s) || l->PN[s] != group) continue;
    RemoveStudent(e, group, s, SeatMode::Count);
    for (int j = 1; j <= groups; ++j) {
      const int g2 = l->TL[j];
      if (g2 > 0 && g2 != group && StudentFits(e, s, g2)) {
        AddStudent(e, g2, s, SeatMode::Count);
        return true;
      }
    }
    AddStudent(e, group, s, SeatMode::Count);
  }
  return false;
}

bool StudentCanJoin(TEngine& e, int student, int group, SeatMode mode) {
  const CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || !StudentFree(e, student, *g)) return false;
  if (mode == SeatMode::List) return g->StCount < kMaxGroupStudents;
  if (g->StCount >= e.HighBound[g->No]) return MakeRoom(e, group);
  return true;
}

void BeginJournal(TEngine& e) {
  e.journal.Clear();
  e.journal_on = true;
}

void RollbackTo(TEngine& e, size_t mark, SeatMode mode) {
  if (mark >= e.journal.size()) return;
  e.journal_on = false;
  e.rolling_back = true;
  while (e.journal.size() > mark) {
    const JournalEntry j = e.journal.Pop();
    if (CommonType* g = e.io.Groups.Find(j.group)) g->Missing = j.group_missing;
    e.missing_used = j.missing_used;
    switch (j.op) {
      case JournalOp::Placed:
        UnplaceGroup(e, j.group, mode);
        break;
      case JournalOp::Unplaced:
        PlaceGroup(e, j.hour, j.column, j.group);
        break;
      case JournalOp::StudentAdded:
        RemoveStudent(e, j.group, j.student, mode);
        break;
      case JournalOp::StudentRemoved:
        Seat(e, j.group, j.student, mode, j.slot);
        break;
    }
  }
  e.rolling_back = false;
  e.journal_on = true;
}

void ClearTimetable(TEngine& e, bool reopen) {
  TableType& t = e.io.Table;
  for (int h = 1; h <= kMaxHours; ++h) {
    t.Cell[h].fill(0);
    if (reopen) t.CellOpen[h].fill(1);
  }
  for (CommonType& g : e.io.Groups.items) {
    g.Placed = 0;
    g.Hour = 0;
    g.Column = 0;
    g.StCount = 0;
    g.St.fill(0);
    g.Missing = 0;
  }
  for (LessonType& l : e.io.Lessons.items) {
    l.PX = 0;
    l.TL.fill(0);
    for (int s = 1; s <= kMaxStudents; ++s) l.PN[s] = 0;
  }
  for (StudentType& s : e.io.Students.items) s.TB.fill(0);
  for (TeacherType& tr : e.io.Teachers.items) tr.TB.fill(0);
  e.journal.Clear();
}

}  // namespace tabloria
