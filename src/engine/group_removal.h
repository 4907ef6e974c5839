// Taking groups away again on the opening screen: every group of a lesson ("Sil"), every group of
// every opened lesson ("TÜMÜNÜ SİL"), or one empty group of a lesson that has no other ("SİL").
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// Empties the timetable (closed cells stay closed), then deletes the lesson's groups one by one,
// recomputing quotas and group numbers, re-sorting the groups, fitting the class count and
// recounting after each. The lesson is no longer opened afterwards.
void DeleteLessonGroups(TEngine& e, int lesson);

// DeleteLessonGroups for the lesson of every opening-screen row, in row order.
void DeleteAllLessonGroups(TEngine& e);

// Deletes the group when nobody sits in it and it is its lesson's only group; nothing else is
// recomputed. A placed group first leaves the timetable (and its room's hours), so that no cell
// keeps naming a group that is gone. False when the group stays.
bool DeleteEmptyGroup(TEngine& e, int group);

}  // namespace tabloria
