/*
 * Notes the placed groups' rooms, clears all room marks, then hands the rooms back one group at a
 * time.
 */
#include "engine/room_rebuild.h"

#include <utility>
#include <vector>

#include "engine/conflict_tests.h"
#include "engine/resource_marks.h"

namespace tabloria {

void RebuildRoomAssignments(TEngine& e) {
  std::vector<std::pair<int, int>> remembered;  // group, room
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Placed != 0 && g.Room > 0) remembered.emplace_back(g.No, g.Room);
  }
  // This also zeroes Room in the groups, so the list above is now the one record of who had which
  // room.
  ClearRoomAssignments(e);
  for (const auto& [group, room] : remembered) {
    CommonType* g = e.io.Groups.Find(group);
    if (g == nullptr || g->Room != 0 || !RoomFreeForGroup(e, group, room)) continue;
    g->Room = room;
    MarkRoom(e, group, room);
  }
}

}  // namespace tabloria
