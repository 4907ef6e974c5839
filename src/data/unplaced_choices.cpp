/*
 * Collects student and lesson pairs by walking the choice lists, keeping those where the lesson
 * has a group but its PN entry for the student is 0.
 */
#include "data/unplaced_choices.h"

#include <algorithm>

#include "data/group_ops.h"

namespace tabloria {

std::vector<UnplacedChoice> UnplacedChoices(const TIOObj& io) {
  std::vector<UnplacedChoice> rows;
  for (const StudentType& s : io.Students.items) {
    // PN is indexed by the student's No, so numbers outside 1..kMaxStudents must be dropped before
    // the lookup below.
    if (s.No < 1 || s.No > kMaxStudents) continue;
    const int lx = std::clamp(static_cast<int>(s.LX), 0, ANType::size());
    for (int i = 1; i <= lx; ++i) {
      const LessonType* l = io.Lessons.Find(s.LN[i]);
      if (l == nullptr || l->PN[s.No] != 0 || FirstGroupOfLesson(io, l->No) == 0) continue;
      rows.push_back({s.No, l->No});
    }
  }
  return rows;
}

}  // namespace tabloria
