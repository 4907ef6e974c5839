// Teacher and room occupancy of placed groups: the group's number in the teacher's or room's TB
// over the group's hours. A number without a record, or an unplaced group, marks nothing.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/engine.h"

namespace tabloria {

void MarkTeacher(TEngine& e, int group, int teacher);
void UnmarkTeacher(TEngine& e, int group, int teacher);
void MarkRoom(TEngine& e, int group, int room);
// Also takes the room from the group (Room := 0).
void UnmarkRoom(TEngine& e, int group, int room);
// No group keeps a teacher (room), and every teacher's (room's) hours are free.
void ClearTeacherAssignments(TEngine& e);
void ClearRoomAssignments(TEngine& e);

}  // namespace tabloria
