// Teacher and room assignment of groups: the placed-group list the assignment screens show, and
// giving or taking a group's teacher or room together with the hours it occupies. A refusal
// changes nothing; the screens show nothing for it.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace tabloria {

// The groups of the grid read hour by hour and, within an hour, column by column: one entry per
// occupied cell, so a group over several hours appears once per hour.
std::vector<int> PlacedGroupRows(const TEngine& e);

// The group is placed with all its hours inside the grid: only such a group holds hours that a
// teacher or room can be given for.
bool PlacedInGrid(const TEngine& e, int group);
// The first of the placed group's hours in which the teacher's (room's) TB holds something, 0
// when they are all free, the group is not placed in the grid or the holder has no record.
int TeacherBusyHour(const TEngine& e, int group, int teacher);
int RoomBusyHour(const TEngine& e, int group, int room);

// Gives the placed group the teacher when it has none and the teacher is free in its hours.
bool AssignTeacher(TEngine& e, int group, int teacher);
// The timetable's form: a group that is not placed may take any teacher (nothing is marked).
bool AssignTeacherAnyGroup(TEngine& e, int group, int teacher);
// Takes the teacher from the group and frees the teacher's hours of it (if it is placed).
void RemoveTeacher(TEngine& e, int group);

// Gives the placed group the room when it has none and the room is free in its hours.
bool AssignRoom(TEngine& e, int group, int room);
void RemoveRoom(TEngine& e, int group);

// Rebuilds room occupancy from the rooms the placed groups hold: in placed-group order each group
// takes its room again when the room is still free, so of two groups holding one room at one hour
// the first keeps it and the other loses it.
void RebuildRoomAssignments(TEngine& e);

}  // namespace tabloria
