// Where a group could ever stand, whatever other groups do: the first hours its lesson's span,
// the even-hours rule and its own open hours allow, the hours its teacher is available in and the
// open cells. No displacement changes these, so a group that fails them everywhere needs no search.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// hour is a first hour the search tries for the group: inside the grid with the span, odd while
// the even-hours rule holds, and open for the group in every hour of the span.
bool FirstHourAllowed(const TEngine& e, int group, int hour);
// Some elective class has every cell of hour .. hour+span-1 open.
bool HasOpenColumn(const TEngine& e, int hour, int span);
// The group's teacher (if it has one) is available in every hour of the span; TB is not looked at.
bool TeacherAvailableFor(const TEngine& e, int group, int hour);
// Some first hour passes the three tests above.
bool CouldEverSit(const TEngine& e, int group);
// The grid has at least as many empty cells that some group could stand on as the group needs.
// A search never leaves a group it displaced out of the grid, and every group it places stands on
// such cells, so they only ever become fewer while it runs: with too few, no level places it.
bool EnoughFreeCells(const TEngine& e, int group);
// Where every group takes a slot of its own (all lessons one hour long, or two hours under the
// even-hours rule), whether the placed groups and this one could be dealt out to slots that each
// may take (its open hours, its teacher's availability, open cells), students, teachers' other
// groups and hour caps left aside. False proves that no level can place the group; true when the
// grid is not made of slots or some placed group sits off them, since nothing is proven then.
bool SlotsLeaveRoom(const TEngine& e, int group);
// Whether the placed groups and this one could each be given as many hours as their span, each
// hour one a first hour it may take would cover, with no hour holding more groups than it has
// open cells and no teacher holding two groups in one hour (elective classes, students and hour
// caps left aside). Every state a level can reach keeps the placed groups placed and meets these
// counts, so false proves that no level can place the group; the placed groups' own hours always
// count as theirs, so the timetable as it stands never makes the test false by itself. Without
// count_teachers only the hours' cells are counted.
bool HoursLeaveRoom(const TEngine& e, int group, bool count_teachers = true);

}  // namespace tabloria
