// The lesson lists of the opening screens: which lessons are opened (they have a group) and which
// are not, and the students of a lesson as a list of their own to walk while choices change.
#pragma once

#include <vector>

#include "data/io_obj.h"

namespace tabloria {

// One group per opened lesson: the first group of each lesson, in group list order.
std::vector<int> OpenedLessonRows(const TIOObj& io);

// Lessons without a group, and lessons with at least one, both in lesson list order.
std::vector<int> LessonsWithoutGroup(const TIOObj& io);
std::vector<int> LessonsWithGroup(const TIOObj& io);

// A copy of the lesson's student list SN[1..SX] (empty for an unknown lesson).
std::vector<int> StudentsOfLesson(const TIOObj& io, int lesson);

}  // namespace tabloria
