// The groups of a lesson: adding them and numbering them 1, 2, 3... in group list order.
#pragma once

#include "data/io_obj.h"

namespace tabloria {

// Most groups one lesson may have: the quota sharing and the search tables hold 50 per lesson.
inline constexpr int kMaxGroupsPerLesson = 50;

// No of the first group (list order) of the lesson; 0 when it has none.
int FirstGroupOfLesson(const TIOObj& io, int lesson);

// Number of groups whose Lesson is lesson.
int GroupCountOfLesson(const TIOObj& io, int lesson);

// Appends a new group of the lesson with GroupNo 1 and the lesson's SX as quota; the caller
// renumbers and recomputes. Returns its No, or 0 when the lesson already has
// kMaxGroupsPerLesson groups. Throws DataError(Full) when the group store is full.
int AddGroup(TIOObj& io, int lesson);

// Adds groups to the lesson of group until it has wanted groups (at most kMaxGroupsPerLesson);
// never removes any.
void RaiseGroupCount(TIOObj& io, int group, int wanted);

// GroupNo 1, 2, 3... in list order for the groups of group's lesson, or of every lesson.
void RenumberGroups(TIOObj& io, int group);
void RenumberAllGroups(TIOObj& io);

}  // namespace tabloria
