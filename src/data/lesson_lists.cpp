/*
 * Sorts lessons by whether FirstGroupOfLesson finds a group for them, and copies out a lesson's
 * students.
 */
#include "data/lesson_lists.h"

#include <algorithm>
#include <set>

#include "data/group_ops.h"

namespace tabloria {
namespace {

std::vector<int> LessonsWhere(const TIOObj& io, bool opened) {
  std::vector<int> lessons;
  for (const LessonType& l : io.Lessons.items) {
    if ((FirstGroupOfLesson(io, l.No) != 0) == opened) lessons.push_back(l.No);
  }
  return lessons;
}

}  // namespace

std::vector<int> OpenedLessonRows(const TIOObj& io) {
  std::vector<int> rows;
  std::set<int> seen;
  for (const CommonType& g : io.Groups.items) {
    // The insert succeeds at the first group of a lesson: groups of lessons 5, 5, 7 yield the
    // first and third group.
    if (seen.insert(g.Lesson).second) rows.push_back(g.No);
  }
  return rows;
}

std::vector<int> LessonsWithoutGroup(const TIOObj& io) {
  return LessonsWhere(io, false);
}

std::vector<int> LessonsWithGroup(const TIOObj& io) {
  return LessonsWhere(io, true);
}

std::vector<int> StudentsOfLesson(const TIOObj& io, int lesson) {
  const LessonType* l = io.Lessons.Find(lesson);
  if (l == nullptr) return {};
  // A negative SX gives an empty list, and one beyond the array stops at its end.
  const int n = std::clamp(l->SX, 0, IntegerType::size());
  return std::vector<int>(l->SN.begin(), l->SN.begin() + n);
}

}  // namespace tabloria
