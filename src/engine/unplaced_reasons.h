// Why a group stayed unplaced after an automatic run, in terms a school secretary can act on:
// the hours it could stand in are filtered by the open cells, its teacher, its students and its
// lesson's hour cap, and the first filter that leaves no hour names the cause. The engine only
// finds the cause and the records involved; the words are the caller's.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace tabloria {

enum class UnplacedCause {
  NoOpenCell,      // no open cell in the hours its class hours, open hours and the grid allow
  GridFull,        // fewer empty open cells in the whole grid than it needs
  NoSlotLeft,      // the open cells its hours offer are needed by the groups already placed
  TeacherBlocked,  // its teacher is busy or unavailable in every hour left
  StudentsClash,   // in every hour left the students who chose it sit in other groups
  GroupTooSmall,   // it cannot reach the least group size: too few students fall to it, or too
                   // few of them are free in the hours left
  LessonHourCap,   // in every hour left the lesson already starts as many groups as te_mx allows
  BudgetSpent,     // the search spent its step budget moving the groups in its way
  Crowded,         // every level was tried; the groups in its way could not be moved
};

struct UnplacedReason {
  int group = 0;
  UnplacedCause cause = UnplacedCause::Crowded;
  // TeacherBlocked: the teacher's groups in those hours; BudgetSpent and Crowded: the groups
  // holding the cells of the hours left. Group numbers in list order, each once.
  std::vector<int> groups;
  // TeacherBlocked: some hour is closed by the teacher's availability (a linked program or the
  // sibling product's timetable), not by a group of this program.
  bool teacher_unavailable = false;
  // GroupTooSmall: the least size a group may have, and the most students it can get (its share
  // of the lesson, or fewer when fewer are free in any hour left).
  int least_students = 0;
  int most_students = 0;
  bool share_too_small = false;  // the share itself is below the least size
};

// The reason of one unplaced group; budget_spent says whether its deepening ran out of steps.
UnplacedReason ExplainUnplaced(const TEngine& e, int group, bool budget_spent);

// The reasons of every unplaced group, in the order of the group list.
std::vector<UnplacedReason> ExplainAllUnplaced(const TEngine& e,
                                               const std::vector<int>& out_of_budget);

}  // namespace tabloria
