// What the preparation screen's menu and seating by hand do to the data.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// The student has not chosen the group's lesson, his class has the lesson's hours left, and he
// fits the placed group when its bound is raised to a full list.
bool CanSeatByHand(TEngine& e, int student, int group);
// Records the choice (both sides, quotas recomputed) and seats the student in list mode. False
// when CanSeatByHand fails or the choice list is full.
bool SeatByHand(TEngine& e, int student, int group);

// Empties the whole timetable, deletes the group, then recomputes quotas and group numbers,
// re-sorts the groups, fits the class count and recounts groups per lesson.
void DeleteGroup(TEngine& e, int group);
// The lesson's short-placement flag (PN[3600]) between 1 and 0.
void ToggleShortPlacement(TEngine& e, int lesson);
// Takes the teacher off the group, freeing the teacher's hours when the group is placed.
void DropTeacher(TEngine& e, int group);

}  // namespace tabloria
