#include "app/preparation_session.h"

#include <algorithm>

#include "app/sibling_exchange.h"
#include "engine/arrangement_run.h"
#include "engine/assignments.h"
#include "engine/auto_placement.h"
#include "engine/fill_run.h"
#include "engine/working_tables.h"

namespace tabloria {

PreparationSession::PreparationSession(TIOObj& io, RunHooks& hooks)
    : engine_(io), caller_(hooks), search_(engine_, hooks_) {
  hooks_.pump = [this](RunProgress& run) {
    if (caller_.pump) caller_.pump(run);
  };
  hooks_.placed = [this](int group) {
    if (caller_.placed) caller_.placed(group);
  };
  hooks_.refill_availability = [this] { LoadTeacherAvailability(engine_); };
  Reopen();
}

void PreparationSession::Reopen() {
  PrepareWorkingTables(engine_);
  LoadTeacherAvailability(engine_);
}

OtomatResult PreparationSession::Otomat(const OtomatOptions& options) {
  search_.literal = options.literal;
  search_.budget = options.literal ? 0 : options.budget;
  RunAll(search_, {options.clear_first});
  return Outcome();
}

OtomatResult PreparationSession::PlaceGroup(int group) {
  UseDefaultBudget();
  RunOne(search_, group);
  return Outcome();
}

bool PreparationSession::FillGroup(int group, int speed) {
  UseDefaultBudget();
  return FillRun(search_, group, speed);
}

void PreparationSession::UseDefaultBudget() {
  search_.literal = false;
  search_.budget = kDefaultStepBudget;
}

OtomatResult PreparationSession::Outcome() const {
  OtomatResult r;
  r.stopped = search_.stop_flag == kStopPressed;
  r.figures = engine_.counters;
  r.reasons = ExplainAllUnplaced(engine_, search_.out_of_budget);
  return r;
}

ArrangeResult PreparationSession::Arrange(int depth) {
  ArrangeResult r;
  UseDefaultBudget();
  UpdateCounters(engine_);
  if (engine_.counters.unplaced > 0) {
    r.refused = true;
    return r;
  }
  {
    ArrangeRun run(search_);
    r.irregularity_before = search_.counters.irregularity;
    run.Start(depth);
  }
  r.stopped = search_.stop_flag == kStopPressed;
  r.irregularity = search_.counters.irregularity;
  r.moves = search_.counters.move_count;
  return r;
}

void PreparationSession::RebuildRooms() {
  RebuildRoomAssignments(engine_);
}

std::string OtomatMessage(int unplaced) {
  if (unplaced <= 0) return "Yerleşmeyen ders kalmadı !";
  return "Yerleşmeyen  " + std::to_string(unplaced) + "  ders kaldı !";
}

GroupCounts PreparationSession::Figures() const {
  return CountGroups(engine_.io);
}

std::vector<UnseatedStudent> PreparationSession::Unseated() const {
  std::vector<UnseatedStudent> out;
  const TIOObj& io = engine_.io;
  for (const LessonType& l : io.Lessons.items) {
    for (int k = 1; k <= std::clamp(l.SX, 0, IntegerType::size()); ++k) {
      const int s = l.SN[k];
      if (s < 1 || s > kMaxStudents || l.PN[s] != 0 || io.Students.Find(s) == nullptr) continue;
      out.push_back({s, l.No});
    }
  }
  return out;
}

}  // namespace tabloria
