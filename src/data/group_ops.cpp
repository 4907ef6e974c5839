/*
 * Finds, counts, adds and renumbers the groups of one lesson. A group points to its lesson through
 * Lesson, so these questions are answered by scanning the group list. RaiseGroupCount grows a
 * lesson through AddGroup, one group at a time, and the sequence numbers come from a separate
 * renumbering pass afterwards.
 */
#include "data/group_ops.h"

#include <algorithm>
#include <array>

#include "data/store_ops.h"

namespace tabloria {

int FirstGroupOfLesson(const TIOObj& io, int lesson) {
  for (const CommonType& g : io.Groups.items) {
    if (g.Lesson == lesson) return g.No;
  }
  return 0;
}

int GroupCountOfLesson(const TIOObj& io, int lesson) {
  return static_cast<int>(std::count_if(io.Groups.items.begin(), io.Groups.items.end(),
                                        [&](const CommonType& g) { return g.Lesson == lesson; }));
}

int AddGroup(TIOObj& io, int lesson) {
  // Tested before the store is touched, so a refused call changes nothing.
  if (GroupCountOfLesson(io, lesson) >= kMaxGroupsPerLesson) return 0;
  const LessonType* l = io.Lessons.Find(lesson);
  CommonType g;
  NewRecord(io.Groups, g);
  g.Lesson = lesson;
  g.Quota = l != nullptr ? l->SX : 0;
  AddRecord(io.Groups, g);
  return g.No;
}

void RaiseGroupCount(TIOObj& io, int group, int wanted) {
  const CommonType* g = io.Groups.Find(group);
  if (g == nullptr) return;
  const int lesson = g->Lesson;  // g dangles once the list grows
  const int target = std::min(wanted, kMaxGroupsPerLesson);
  // Counted once, because each successful AddGroup adds exactly one: from 2 groups with target 5
  // it runs three times.
  for (int k = GroupCountOfLesson(io, lesson); k < target; ++k) {
    if (AddGroup(io, lesson) == 0) break;
  }
}

void RenumberGroups(TIOObj& io, int group) {
  const CommonType* g = io.Groups.Find(group);
  if (g == nullptr) return;
  const int lesson = g->Lesson;
  int n = 0;
  for (CommonType& o : io.Groups.items) {
    if (o.Lesson == lesson) o.GroupNo = ++n;
  }
}

void RenumberAllGroups(TIOObj& io) {
  // One pass with a counter per lesson gives the same numbers as renumbering group by group.
  std::array<int32_t, kMaxRecords + 1> seen{};
  for (CommonType& g : io.Groups.items) {
    // Groups of lessons 5, 7, 5 get 1, 1, 2. A Lesson outside the array is skipped and its group
    // keeps its old GroupNo.
    if (g.Lesson >= 0 && g.Lesson <= kMaxRecords) g.GroupNo = ++seen[g.Lesson];
  }
}

}  // namespace tabloria
