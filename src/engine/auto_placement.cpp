#include "engine/auto_placement.h"

#include <algorithm>
#include <vector>

#include "data/quotas.h"
#include "engine/group_chances.h"
#include "engine/place_obj.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

// What runs before either automatic run.
void Prepare(TSearch& s) {
  TEngine& e = s.e;
  e.lesson_maxima = false;
  s.missing_allowance = e.io.Table.MissingLimit;
  e.missing_used = 0;
  RecomputeAllQuotas(e.io);
  RecountGroups(e);
  ComputeBounds(e, true);
}

bool IsPlaced(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  return g != nullptr && g->Placed != 0;
}

// A level may be skipped only when the state it starts from is the one the last level started
// from, as far as the search can tell. Two things outside the journal could differ: a seat lock
// left at 0 (the search only ever leaves locks at 1) and the group's own Movable byte, which a
// displacement sets to 1.
bool NoSeatLocked(const TEngine& e) {
  for (const StudentType& st : e.io.Students.items) {
    for (int h = 1; h <= kMaxHours; ++h) {
      if (st.LK[h] == 0) return false;
    }
  }
  return true;
}

// Runs levels first..last for the group while it is unplaced. Without literal mode a failed level
// whose tests never depended on the level ends the loop: every deeper level would repeat it
// step for step and fail the same way.
void LevelLoop(TSearch& s, int group, int first, int last, bool locks_clean) {
  TEngine& e = s.e;
  s.BeginBudget();
  if (!s.literal && !IsPlaced(e, group) &&
      (!CouldEverSit(e, group) || !EnoughFreeCells(e, group) || !SlotsLeaveRoom(e, group) ||
       !HoursLeaveRoom(e, group))) {
    ++s.counters.groups_proven;
    return;
  }
  for (int level = first; level <= last; ++level) {
    s.search_level = level;
    if (!IsPlaced(e, group)) {
      const CommonType* g = e.io.Groups.Find(group);
      if (g == nullptr) return;
      const bool movable_before = g->Movable != 0;
      s.level_mattered = false;
      if (PlaceOne(s, group, g->Quota, SeatMode::List)) {
        s.counters.most_steps_to_place =
            std::max(s.counters.most_steps_to_place, s.deepening_steps());
      }
      if (s.budget_spent) {
        s.out_of_budget.push_back(group);
        return;
      }
      const bool same_start = locks_clean && (g->Movable != 0) == movable_before;
      if (!s.literal && s.stop_flag == 0 && !IsPlaced(e, group) && !s.level_mattered &&
          same_start) {
        s.counters.levels_pruned += last - level;
        return;
      }
    } else if (!s.literal) {
      // Placed: the remaining levels only look at the stop flag.
      return;
    }
    if (s.stop_flag > 0) return;
  }
}

}  // namespace

bool PlaceOne(TSearch& search, int group, int target, SeatMode mode) {
  TEngine& e = search.e;
  BeginJournal(e);
  bool found = RunPlaceObj(search, group, target, mode);
  if (found && search.budget_spent) {
    // Found with sub-searches cut short; the deepening gave up, so its last level leaves nothing.
    RollbackTo(e, 0, mode);
    found = false;
  }
  if (found && search.hooks.placed) search.hooks.placed(group);
  UpdateCounters(e);
  return found;
}

void RunAll(TSearch& search, const RunAllOptions& options) {
  TEngine& e = search.e;
  if (options.clear_first) ClearTimetable(e, true);
  if (search.hooks.refill_availability) search.hooks.refill_availability();
  Prepare(search);
  search.stop_flag = 0;
  search.pass_value = 5;
  search.out_of_budget.clear();
  std::vector<int> order;
  order.reserve(e.io.Groups.items.size());
  for (const CommonType& g : e.io.Groups.items) order.push_back(g.No);
  const bool locks_clean = NoSeatLocked(e);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    LevelLoop(search, *it, 1, search.pass_value * 10, locks_clean);
    if (search.stop_flag == kStopPressed) break;
  }
  search.budget_spent = false;
  UpdateCounters(e);
}

void RunOne(TSearch& search, int group) {
  TEngine& e = search.e;
  search.pass_value = 4;
  search.search_level = 0;
  Prepare(search);
  search.stop_flag = 0;
  search.out_of_budget.clear();
  LevelLoop(search, group, 1, kRunOneLevels, NoSeatLocked(e));
  search.budget_spent = false;
  UpdateCounters(e);
}

}  // namespace tabloria
