// The placement tests: may a group take a place in the grid, may a student join a group. None of
// them changes anything (StudentCanJoin, which may make room, lives with the placement
// operations). A test given a number without a record, or a place outside the grid, fails;
// only the teacher tests pass for a teacher number without a record.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// Cells [h .. h+L-1, c] are empty and open.
bool CellsFree(const TEngine& e, int group, int hour, int column);
// The group may sit in hours h .. h+L-1 (its HourOpen).
bool GroupHourOpen(const TEngine& e, int group, int hour);
// The group's teacher (if any) is free and available in hours h .. h+L-1.
bool TeacherFreeAt(const TEngine& e, int group, int hour);
// Fewer than level and fewer than the lesson's te_mx groups of the lesson start in hour h.
bool LessonHourCap(const TEngine& e, int group, int hour, int level);
// The placed group ends within the student's class hours, the student is free in its hours and
// the group is below its HighBound.
bool StudentFits(const TEngine& e, int student, int group);
// Steps 1 and 2 of StudentFits: the placed group ends within the student's class hours and he is
// free in its hours.
bool StudentFree(const TEngine& e, int student, const CommonType& g);
// The teacher's (room's) hours of the placed group are free; a number without a record passes.
// False for a group that is not placed.
bool TeacherFreeForGroup(const TEngine& e, int group, int teacher);
bool RoomFreeForGroup(const TEngine& e, int group, int room);
// Some student of sel's lesson has no group of that lesson yet and is listed in other's St.
bool GroupHasWaitingStudent(const TEngine& e, int sel, int other);
// Largest and smallest Quota among the lesson's groups; 0 when it has none.
int LessonQuotaMax(const TEngine& e, int lesson);
int LessonQuotaMin(const TEngine& e, int lesson);

// The lesson of a group and the hours it occupies, or nullptr for a group without a lesson.
const LessonType* LessonOf(const TEngine& e, const CommonType& g);
// True when hours h .. h+span-1 lie in the grid's 60 rows.
inline bool HoursInGrid(int hour, int span) {
  return hour >= 1 && hour + span - 1 <= kMaxHours;
}

}  // namespace tabloria
