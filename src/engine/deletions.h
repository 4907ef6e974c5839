// Deleting a record with everything that depends on it, and removing one choice on both sides.
// Each also takes the students concerned out of their groups; none writes files. They empty the
// placement journal: its entries would re-seat students in choices that no longer exist.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// Takes the student out of his group of the lesson, drops the choice on both sides (PN[s] is
// cleared even when the choice was not there) and recomputes the quotas.
void RemoveChoice(TEngine& e, int student, int lesson);
// Every choice of the student, then the student record.
void DeleteStudent(TEngine& e, int student);
// Every student of the class, then the class record.
void DeleteClass(TEngine& e, int clss);
// The groups lose the room or the teacher (placements stay), then the record goes.
void DeleteRoom(TEngine& e, int room);
void DeleteTeacher(TEngine& e, int teacher);
// Every choice of the lesson and every group of it; the timetable is emptied (closed cells stay
// closed), then the lesson record goes.
void DeleteLesson(TEngine& e, int lesson);

}  // namespace tabloria
