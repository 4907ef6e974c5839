/*
 * Writes a group's number into a teacher's or room's hours, or zeroes them, through one shared
 * writer. The hours come from the group's Hour and its lesson's span at the moment of the call, so
 * unmark before moving or unplacing the group, or its old hours stay taken.
 */
#include "engine/resource_marks.h"

#include "engine/conflict_tests.h"

namespace tabloria {
namespace {

// Writes value into holder's TB over the hours of the placed group.
template <class R>
void WriteHours(TEngine& e, int group, R* holder, int value) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (holder == nullptr || l == nullptr || g->Placed == 0) return;
  const int span = e.Span(*l);
  if (!HoursInGrid(g->Hour, span)) return;
  for (int i = 0; i < span; ++i) holder->TB[g->Hour + i] = value;
}

}  // namespace

void MarkTeacher(TEngine& e, int group, int teacher) {
  WriteHours(e, group, e.io.Teachers.Find(teacher), group);
}

void UnmarkTeacher(TEngine& e, int group, int teacher) {
  // The zeros replace whatever number stands there, so pass the teacher this group really
  // occupies.
  WriteHours(e, group, e.io.Teachers.Find(teacher), 0);
}

void MarkRoom(TEngine& e, int group, int room) {
  WriteHours(e, group, e.io.Rooms.Find(room), group);
}

void UnmarkRoom(TEngine& e, int group, int room) {
  WriteHours(e, group, e.io.Rooms.Find(room), 0);
  // Room is cleared even when the group is unplaced and no hours were written.
  if (CommonType* g = e.io.Groups.Find(group)) g->Room = 0;
}

void ClearTeacherAssignments(TEngine& e) {
  for (CommonType& g : e.io.Groups.items) g.Teacher = 0;
  for (TeacherType& t : e.io.Teachers.items) t.TB.fill(0);
}

void ClearRoomAssignments(TEngine& e) {
  for (CommonType& g : e.io.Groups.items) g.Room = 0;
  for (RoomType& r : e.io.Rooms.items) r.TB.fill(0);
}

}  // namespace tabloria
