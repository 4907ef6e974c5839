#include "engine/assignments.h"

#include <utility>

#include "engine/conflict_tests.h"
#include "engine/resource_marks.h"

namespace tabloria {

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
  CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || teacher < 1 || g->Teacher != 0) return false;
  if (!TeacherFreeForGroup(e, group, teacher)) return false;
  g->Teacher = teacher;
  MarkTeacher(e, group, teacher);
  return true;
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
  UnmarkTeacher(e, group, g->Teacher);
  g->Teacher = 0;
}

bool AssignRoom(TEngine& e, int group, int room) {
  CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || room < 1 || g->Room != 0) return false;
  if (!RoomFreeForGroup(e, group, room)) return false;
  g->Room = room;
  MarkRoom(e, group, room);
  return true;
}

void RemoveRoom(TEngine& e, int group) {
  if (const CommonType* g = e.io.Groups.Find(group)) UnmarkRoom(e, group, g->Room);
}

void RebuildRoomAssignments(TEngine& e) {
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
