#include "engine/group_menu.h"

#include "data/queries.h"

namespace tabloria {

GroupMenuState GroupMenuStateOf(const TIOObj& io, int group) {
  GroupMenuState m;
  const CommonType* g = io.Groups.Find(group);
  const LessonType* l = g != nullptr ? io.Lessons.Find(g->Lesson) : nullptr;
  m.place = g != nullptr && g->Placed == 0;
  m.remove = l != nullptr && l->grc != 1;
  m.split = m.restrict = g != nullptr;
  m.short_place = l != nullptr && CountGroups(io).unplaced > 0;
  // Entry 3600 of PN is the lesson's short-placement flag, not a student.
  m.short_is_on = l != nullptr && l->PN[IntegerType::size()] > 0;
  return m;
}

}  // namespace tabloria
