#include "engine/group_removal.h"

#include <vector>

#include "data/group_ops.h"
#include "data/lesson_lists.h"
#include "engine/hand_actions.h"
#include "engine/placement_ops.h"
#include "engine/resource_marks.h"

namespace tabloria {

void DeleteLessonGroups(TEngine& e, int lesson) {
  ClearTimetable(e, false);
  std::vector<int> groups;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Lesson == lesson) groups.push_back(g.No);
  }
  for (int g : groups) DeleteGroup(e, g);
}

void DeleteAllLessonGroups(TEngine& e) {
  ClearTimetable(e, false);
  std::vector<int> lessons;
  for (int g : OpenedLessonRows(e.io)) lessons.push_back(e.io.Groups.Find(g)->Lesson);
  for (int lesson : lessons) DeleteLessonGroups(e, lesson);
}

bool DeleteEmptyGroup(TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || g->StCount != 0 || GroupCountOfLesson(e.io, g->Lesson) != 1) return false;
  if (g->Placed != 0) {
    // The room's hours are those of the placed group: free them while it still has them.
    if (g->Room > 0) UnmarkRoom(e, group, g->Room);
    if (!UnplaceGroup(e, group, SeatMode::List)) return false;
  }
  e.io.Groups.DeleteRecord(group);
  // Journal entries name the group; undoing them would bring back a group that is gone.
  e.journal.Clear();
  return true;
}

}  // namespace tabloria
