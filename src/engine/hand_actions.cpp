/*
 * Checks and carries out single changes made by hand, combining the data helpers with the
 * placement operations. SeatByHand relies on CanSeatByHand for its checks, then records the choice
 * before taking the seat. DeleteGroup works on an emptied timetable, so the derived counts and
 * numbers are rebuilt with no placement to keep in step.
 */
#include "engine/hand_actions.h"

#include "data/choices.h"
#include "data/group_ops.h"
#include "data/quotas.h"
#include "data/store_ops.h"
#include "engine/conflict_tests.h"
#include "engine/placement_ops.h"
#include "engine/resource_marks.h"
#include "engine/working_tables.h"

namespace tabloria {

bool CanSeatByHand(TEngine& e, int student, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  const StudentType* s = e.io.Students.Find(student);
  if (l == nullptr || s == nullptr || HasChoice(e.io, student, g->Lesson)) return false;
  const ClssType* c = e.io.Classes.Find(s->Clss);
  const int clc = c != nullptr ? c->clc : 0;
  if (clc - StudentLoad(e.io, student) < l->Wl) return false;
  // The upper bound is raised for this one test and put back at once, so later searches still see
  // the old limit.
  int32_t& bound = e.HighBound[g->No];
  const int32_t old = bound;
  bound = kMaxGroupStudents;
  const bool fits = StudentFits(e, student, group);
  bound = old;
  return fits;
}

bool SeatByHand(TEngine& e, int student, int group) {
  if (!CanSeatByHand(e, student, group)) return false;
  const int lesson = e.io.Groups.Find(group)->Lesson;
  if (!AddChoiceAlways(e.io, student, lesson)) return false;
  return AddStudent(e, group, student, SeatMode::List);
}

void DeleteGroup(TEngine& e, int group) {
  // Must come before the record goes: it clears the cells, lesson entries and student hours that
  // name the group.
  ClearTimetable(e, false);
  e.io.Groups.DeleteRecord(group);
  RecomputeAllQuotas(e.io);
  RenumberAllGroups(e.io);
  SortGroups(e.io.Groups, e.io.Lessons);
  FitClassCount(e);
  RecountGroups(e);
}

void ToggleShortPlacement(TEngine& e, int lesson) {
  if (LessonType* l = e.io.Lessons.Find(lesson)) {
    l->PN[kShortPlacementSlot] = l->PN[kShortPlacementSlot] <= 0 ? 1 : 0;
  }
}

void DropTeacher(TEngine& e, int group) {
  CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || g->Teacher <= 0) return;
  // The teacher's number is still needed here, so the marks go before the field is zeroed.
  if (g->Placed != 0) UnmarkTeacher(e, group, g->Teacher);
  g->Teacher = 0;
}

}  // namespace tabloria
