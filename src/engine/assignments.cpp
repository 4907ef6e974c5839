/*
 * Gives teachers and rooms to groups and takes them away, keeping the group's own field in step
 * with the hours marked for the holder. AssignTeacher and AssignRoom both go through Give, which
 * differs only in the field, the test and the marking function passed in. RebuildRoomAssignments
 * notes the rooms held, clears them all and replays them through AssignRoom in grid order.
 */
#include "engine/assignments.h"

#include <utility>

#include "engine/conflict_tests.h"
#include "engine/resource_marks.h"

namespace tabloria {
namespace {

// The group's teacher or room field takes the holder when it is empty and free() holds; then
// mark() writes the group into the holder's hours.
template <class Free, class Mark>
bool Give(TEngine& e, int group, int holder, int32_t CommonType::*field, Free free, Mark mark) {
  CommonType* g = e.io.Groups.Find(group);
  // A field that is already filled is refused, so a group's teacher or room has to be removed
  // before another can be given.
  if (g == nullptr || holder < 1 || g->*field != 0) return false;
  // The test runs before anything is written, which is why a refusal leaves both the group and the
  // holder as they were.
  if (!free(e, group, holder)) return false;
  g->*field = holder;
  mark(e, group, holder);
  return true;
}

// PlacedInGrid has to pass first: it establishes that the group and its lesson exist and that the
// hours lie in the grid, which the dereferences and the TB index rely on. A group at hour 3 with
// span 2 tests hours 3 and 4, and returns 4 when only TB[4] is filled.
template <class R>
int FirstBusyHour(const TEngine& e, int group, const R* holder) {
  const CommonType* g = e.io.Groups.Find(group);
  if (holder == nullptr || !PlacedInGrid(e, group)) return 0;
  const int span = e.Span(*LessonOf(e, *g));
  for (int h = g->Hour; h < g->Hour + span; ++h) {
    if (holder->TB[h] != 0) return h;
  }
  return 0;
}

}  // namespace

bool PlacedInGrid(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  return l != nullptr && g->Placed != 0 && HoursInGrid(g->Hour, e.Span(*l));
}

int TeacherBusyHour(const TEngine& e, int group, int teacher) {
  return FirstBusyHour(e, group, e.io.Teachers.Find(teacher));
}

int RoomBusyHour(const TEngine& e, int group, int room) {
  return FirstBusyHour(e, group, e.io.Rooms.Find(room));
}

std::vector<int> PlacedGroupRows(const TEngine& e) {
  std::vector<int> rows;
  const TableType& t = e.io.Table;
  for (int h = 1; h <= e.Hours(); ++h) {
    for (int c = 1; c <= e.Columns(); ++c) {
      if (t.Cell[h][c] != 0) rows.push_back(t.Cell[h][c]);
    }
  }
  return rows;
}

bool AssignTeacher(TEngine& e, int group, int teacher) {
  return Give(e, group, teacher, &CommonType::Teacher, TeacherFreeForGroup, MarkTeacher);
}

bool AssignTeacherAnyGroup(TEngine& e, int group, int teacher) {
  CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || teacher < 1 || g->Teacher != 0) return false;
  if (g->Placed != 0) return AssignTeacher(e, group, teacher);
  g->Teacher = teacher;
  return true;
}

void RemoveTeacher(TEngine& e, int group) {
  CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr) return;
  // Unmarking comes first because it needs the teacher's number, which the next line erases.
  UnmarkTeacher(e, group, g->Teacher);
  g->Teacher = 0;
}

bool AssignRoom(TEngine& e, int group, int room) {
  return Give(e, group, room, &CommonType::Room, RoomFreeForGroup, MarkRoom);
}

void RemoveRoom(TEngine& e, int group) {
  if (const CommonType* g = e.io.Groups.Find(group)) UnmarkRoom(e, group, g->Room);
}

void RebuildRoomAssignments(TEngine& e) {
  // Filled before ClearRoomAssignments, because the replay below needs the rooms as they were. A
  // group over two hours is listed twice; once it has its room back, Give refuses the repeat since
  // the field is no longer 0.
  std::vector<std::pair<int, int>> held;  // group, the room it held
  for (const int group : PlacedGroupRows(e)) {
    const CommonType* g = e.io.Groups.Find(group);
    held.emplace_back(group, g != nullptr ? g->Room : 0);
  }
  ClearRoomAssignments(e);
  for (const auto& [group, room] : held) {
    if (room > 0) AssignRoom(e, group, room);
  }
}

}  // namespace tabloria
