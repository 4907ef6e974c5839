/*
 * Tries to place one group with ever fewer students, going through the search levels for each
 * number, and stops at the first success. Each try runs RunPlaceObj under a journal begun just
 * before it.
 */
#include "engine/fill_run.h"

#include <algorithm>

#include "engine/place_obj.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria {

int FillLevels(int speed) {
  // Speed 3 gives 2 * 2 + 2 = 6; a speed of 9 counts as 4 and gives 8.
  return 2 * (std::clamp(speed, 1, 4) - 1) + 2;
}

bool FillRun(TSearch& s, int group, int speed) {
  TEngine& e = s.e;
  s.missing_allowance = 0;
  e.missing_used = 0;
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? e.io.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr || g->Placed != 0) return false;
  RecountGroups(e);
  ComputeBounds(e, true);
  const int deepest = FillLevels(speed);
  s.stop_flag = 0;
  bool found = false;
  // With SX 20 and PX 17 the tries are 3, 2 and 1; with PX at or above SX there are none.
  for (int n = l->SX - l->PX; n >= 1 && !found && s.stop_flag == 0; --n) {
    // Each student number deepens on a budget of its own; a smaller one is usually easier.
    s.BeginBudget();
    for (int level = 1; level <= deepest; ++level) {
      s.Pump();
      s.counters.target_tried = n;
      s.search_level = level;
      BeginJournal(e);
      found = RunPlaceObj(s, group, n, SeatMode::Count);
      // A placement found with the budget spent is undone and does not count.
      if (found && s.budget_spent) {
        RollbackTo(e, 0, SeatMode::Count);
        found = false;
      }
      if (found || s.Halted()) break;
    }
  }
  s.budget_spent = false;
  UpdateCounters(e);
  return found;
}

}  // namespace tabloria
