// The placement operations: the only code that puts groups into the grid, seats students and
// undoes both. While the journal is on every change is journaled, so RollbackTo can restore any
// earlier state exactly (St order included). The operations allocate nothing (the journal
// allocates one block per 65,536 entries) and test nothing the caller is to test; they refuse,
// returning false and changing nothing, only what would break a table: a place outside the grid,
// a group placed twice, a student seated in an unplaced group, in a full list (249) or in a second
// group of a lesson he already sits in, or a full journal.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <cstddef>

#include "engine/engine.h"

namespace tabloria {

// Cells, TL, Hour/Column/Placed and the teacher's hours; group deficit -1. Seats no student.
bool PlaceGroup(TEngine& e, int hour, int column, int group);
// Takes the group and its students out; group deficit +1.
bool UnplaceGroup(TEngine& e, int group, SeatMode mode);
// Seats the student in the placed group; student deficit -1. REQUIRES: he sits in no group of
// its lesson (refused otherwise).
bool AddStudent(TEngine& e, int group, int student, SeatMode mode);
// Takes the student out of the group; student deficit +1.
bool RemoveStudent(TEngine& e, int group, int student, SeatMode mode = SeatMode::List);
// RemoveStudent for every student of the lesson seated in the group.
void RemoveAllStudents(TEngine& e, int group, SeatMode mode);
// Count mode: moves one member of the group to another placed group of its lesson that fits him.
bool MakeRoom(TEngine& e, int group);
// StudentFits without the capacity test in list mode; in count mode a full group first tries
// MakeRoom.
bool StudentCanJoin(TEngine& e, int student, int group, SeatMode mode);

// Empties the journal and switches it on (the start of every run).
void BeginJournal(TEngine& e);
inline size_t JournalMark(const TEngine& e) {
  return e.journal.size();
}
// Undoes every entry after mark, newest first, restoring Missing and the missing-used counter.
// A mark beyond the journal's length (the journal was emptied since) undoes nothing.
void RollbackTo(TEngine& e, size_t mark, SeatMode mode);

// Empties the grid, every group, lesson, student and teacher placement (rooms and the week map
// stay); reopen opens every cell. The journal is emptied: its entries describe a timetable that
// no longer exists.
void ClearTimetable(TEngine& e, bool reopen);

}  // namespace tabloria
