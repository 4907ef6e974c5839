/*
 * Applies one maintenance action to the open program in memory and then saves the result. A
 * command name becomes an action, MaintenanceQuestion supplies a warning to show where there is
 * one, and ApplyMaintenance hands the work to the engine or to a local helper. The rebuild is the
 * long path: it notes the old placements and seats in a list, blanks the derived tables, and plays
 * the list back through the engine's placement calls. The steps depend on each other, since lesson
 * lists decide which old seats are kept and seats need placed groups.
 */
#include "app/maintenance.h"

#include <algorithm>
#include <vector>

#include "data/group_ops.h"
#include "data/record_defaults.h"
#include "engine/engine.h"
#include "engine/placement_ops.h"
#include "engine/resource_marks.h"

namespace tabloria {
namespace {

// Two kinds of entry share this struct. With student 0 it is a group's old cell (hour and column);
// otherwise it is one old seat, and hour and column are 0.
struct ReplayEntry {
  int hour;
  int column;
  int group;
  int student;
};

bool InLessonList(const LessonType& l, int student) {
  // The lists are 1-based and SX comes from stored data, so it is clamped before it serves as an
  // index bound.
  const int n = std::clamp<int>(l.SX, 0, IntegerType::kSize);
  for (int i = 1; i <= n; ++i) {
    if (l.SN[i] == student) return true;
  }
  return false;
}

// Whether student s may sit in placed group g: his hours under the group are free and he sits in
// no group of the same lesson. All 60 hours are searched: a search of the first ten alone would
// seat a student placed later in the day in two groups of one lesson.
bool MayRejoin(const TIOObj& io, const StudentType& s, const CommonType& g) {
  const LessonType* l = io.Lessons.Find(g.Lesson);
  const int w = l ? l->Wl : 0;
  // Hours past the end are not tested: a lesson of 3 hours placed at 59 checks 59 and 60 only.
  // Without a lesson record w is 0, and the second check alone decides.
  for (int i = 0; i < w && g.Hour + i <= kMaxHours; ++i) {
    if (g.Hour + i >= 1 && s.TB[g.Hour + i] > 0) return false;
  }
  for (int h = 1; h <= kMaxHours; ++h) {
    if (s.TB[h] <= 0) continue;
    const CommonType* other = io.Groups.Find(s.TB[h]);
    if (other && other->Lesson == g.Lesson) return false;
  }
  return true;
}

void ClearChoicesAndGroups(TIOObj& io) {
  // Zeroing the counts empties the lists, because the loops in this file read entries only up to
  // LX or SX.
  for (StudentType& s : io.Students.items) s.LX = 0;
  for (LessonType& l : io.Lessons.items) l.SX = 0;
  for (TeacherType& t : io.Teachers.items) t.TB.fill(0);
  for (RoomType& r : io.Rooms.items) r.TB.fill(0);
  io.Groups.Clear();
}

void EmptyProgram(TIOObj& io) {
  io.ClearSchool();
  InitTable(io.Table);
}

}  // namespace

std::optional<MaintenanceAction> MaintenanceActionNamed(std::string_view name) {
  if (name == "rebuild") return MaintenanceAction::Rebuild;
  if (name == "clear-teachers") return MaintenanceAction::ClearTeachers;
  if (name == "clear-rooms") return MaintenanceAction::ClearRooms;
  if (name == "clear-choices") return MaintenanceAction::ClearChoices;
  if (name == "empty") return MaintenanceAction::EmptyProgram;
  return std::nullopt;
}

// The students' choices and the groups' old cells and members are the sources here. Everything
// else used below is zeroed first and derived again, so the three stages must keep their order.
void RebuildProgram(TIOObj& io) {
  for (LessonType& l : io.Lessons.items) {
    l.SX = 0;
    l.PX = 0;
    l.SN.fill(0);
    // PN is indexed by student number, and 0 means no seat; the last pass relies on this to find
    // who still needs one.
    l.PN.fill(0);
  }
  for (StudentType& s : io.Students.items) {
    s.TB.fill(0);
    const int n = std::clamp<int>(s.LX, 0, ANType::kSize);
    for (int k = 1; k <= n; ++k) {
      // Choices 7, 9, 7 enter the student in lesson 7 once: at the second 7 he is still the last
      // entry of that list.
      LessonType* l = io.Lessons.Find(s.LN[k]);
      // Students are taken one at a time, so an earlier entry of this one is the last entry.
      if (!l || (l->SX > 0 && l->SN[l->SX] == s.No) || l->SX >= IntegerType::kSize) continue;
      l->SN[++l->SX] = s.No;
    }
  }

  TEngine e(io);
  e.journal_on = false;

  std::vector<ReplayEntry> replay;
  for (CommonType& g : io.Groups.items) {
    // The old cell must be copied before the same iteration zeroes it. A group with hour 0 is
    // noted too, but the replay passes over it.
    replay.push_back({g.Hour, g.Column, g.No, 0});
    const LessonType* l = io.Lessons.Find(g.Lesson);
    if (g.Hour > 0) {
      for (int i = 1; i <= kMaxGroupStudents; ++i) {
        const int s = g.St[i];
        if (io.Students.Exists(s) && l && InLessonList(*l, s)) replay.push_back({0, 0, g.No, s});
      }
    }
    g.StCount = 0;
    g.St.fill(0);
    g.Missing = 0;
    g.Hour = 0;
    g.Column = 0;
    // Not placed any more; the replay below places it again and marks it.
    g.Placed = 0;
  }
  // The grid must be blank before the replay, or groups would meet their own old entries in the
  // cells.
  for (auto& row : io.Table.Cell) row.fill(0);
  for (auto& row : io.Table.CellOpen) row.fill(1);

  for (const ReplayEntry& r : replay) {
    if (r.student == 0 && r.hour > 0) PlaceGroup(e, r.hour, r.column, r.group);
  }
  for (const ReplayEntry& r : replay) {
    if (r.student == 0) continue;
    const CommonType* g = io.Groups.Find(r.group);
    const StudentType* s = io.Students.Find(r.student);
    // A group that the first pass could not place has no hours to offer, so its old members are
    // left for the last pass to seat elsewhere.
    if (g && s && g->Placed && MayRejoin(io, *s, *g)) {
      AddStudent(e, r.group, r.student, SeatMode::List);
    }
  }

  // Runs after the old seats are restored, so former members come before newcomers when seats are
  // given out.
  for (StudentType& s : io.Students.items) {
    const int n = std::clamp<int>(s.LX, 0, ANType::kSize);
    for (int k = 1; k <= n; ++k) {
      const LessonType* l = io.Lessons.Find(s.LN[k]);
      if (!l || FirstGroupOfLesson(io, l->No) == 0) continue;
      const int groups = std::clamp<int>(l->grc, 0, kMaxHours);
      // PN is read again on each turn, so the search stops at the first group that gives the
      // student a seat.
      for (int j = 1; j <= groups && l->PN[s.No] == 0; ++j) {
        const CommonType* g = io.Groups.Find(l->TL[j]);
        if (g && g->Placed && MayRejoin(io, s, *g)) AddStudent(e, g->No, s.No, SeatMode::List);
      }
    }
  }
}

const char* MaintenanceQuestion(MaintenanceAction action) {
  return action == MaintenanceAction::EmptyProgram
             ? "Programdaki bütün dersler, sınıflar, öğrenciler, derslikler, öğretmenler ve "
               "gruplar silinecek !"
             : nullptr;
}

void ApplyMaintenance(TIOObj& io, MaintenanceAction action) {
  switch (action) {
    case MaintenanceAction::Rebuild:
      RebuildProgram(io);
      break;
    // The braces are needed because later case labels may not jump past the initialisation of e.
    case MaintenanceAction::ClearTeachers: {
      TEngine e(io);
      ClearTeacherAssignments(e);
      break;
    }
    case MaintenanceAction::ClearRooms: {
      TEngine e(io);
      ClearRoomAssignments(e);
      break;
    }
    case MaintenanceAction::ClearChoices:
      ClearChoicesAndGroups(io);
      break;
    case MaintenanceAction::EmptyProgram:
      EmptyProgram(io);
      break;
  }
}

void RunMaintenance(TIOObj& io, MaintenanceAction action) {
  // If the action throws, SaveAll is not reached and this function saves nothing.
  ApplyMaintenance(io, action);
  io.SaveAll();
}

}  // namespace tabloria
