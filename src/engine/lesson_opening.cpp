/*
 * Creates groups for lessons and then empties the timetable, since new groups change what has to
 * be placed. OpenAllLessons repeats OpenLesson, which skips lessons that do not qualify.
 */
#include "engine/lesson_opening.h"

#include <vector>

#include "data/group_ops.h"
#include "data/quotas.h"
#include "data/store_ops.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria {

bool OpenLesson(TEngine& e, int lesson) {
  const LessonType* l = e.io.Lessons.Find(lesson);
  if (l == nullptr || l->SX <= 0 || FirstGroupOfLesson(e.io, lesson) != 0) return false;
  if (AddGroup(e.io, lesson) == 0) return false;
  e.io.Lessons.Find(lesson)->GX = 1;
  SortGroups(e.io.Groups, e.io.Lessons);
  ClearTimetable(e, true);
  return true;
}

int OpenAllLessons(TEngine& e) {
  // The numbers are copied first, so the walk does not depend on what OpenLesson does to the
  // stores.
  std::vector<int> lessons;
  for (const LessonType& l : e.io.Lessons.items) lessons.push_back(l.No);
  int opened = 0;
  for (int no : lessons) opened += OpenLesson(e, no) ? 1 : 0;
  return opened;
}

void SplitGroup(TEngine& e, int group, int wanted) {
  // The groups must exist before quotas and numbers are spread over them.
  RaiseGroupCount(e.io, group, wanted);
  RecomputeQuotas(e.io, group);
  RenumberGroups(e.io, group);
  SortGroups(e.io.Groups, e.io.Lessons);
  FitClassCount(e);
  ClearTimetable(e, false);
}

}  // namespace tabloria
