// Opening lessons with their first group and splitting a lesson into more groups. Both leave the
// timetable empty, to be placed again.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// A lesson without a group that at least one student chose gets its first group (GX := 1); the
// groups are re-sorted and the timetable is emptied with every cell open. False, changing
// nothing, for a lesson that has a group or no students.
bool OpenLesson(TEngine& e, int lesson);
// OpenLesson for every lesson in list order; the number of lessons opened.
int OpenAllLessons(TEngine& e);

// The splitting dialog's "Tamam": the group's lesson gets up to wanted groups (never fewer than it
// has, never more than kMaxGroupsPerLesson), quotas and numbers are recomputed, the groups
// re-sorted, the class count fitted and the timetable emptied (closed cells stay closed).
void SplitGroup(TEngine& e, int group, int wanted);

}  // namespace tabloria
