// "Kesin Çözüm": places the most groups the placement rules allow (then seats the most students)
// by solving the exact model from the current timetable, writes a better timetable through the
// placement operations, and reports the proven bound on the groups any timetable can place. When
// groups stay unplaced at the bound, it names a set of groups that cannot all be placed together.
// The engine's own: front ends reach it only through the sessions in src/app.
//
// The search may run on a copy of the tables (another process) while the caller's window keeps
// running: it tells its caller each better timetable, the bound and the conflict set as it finds
// them, so that a caller that ends it early still writes the best timetable found so far.
#pragma once

#include <chrono>
#include <functional>

#include "engine/engine.h"
#include "engine/exact_result.h"
#include "engine/exact_timetable.h"

namespace tabloria {

using ExactClock = std::chrono::steady_clock;

// What a running search tells as it goes; any of them may be empty.
struct ExactNotes {
  // A timetable better than the one the search started from; a later one is better still.
  std::function<void(const ExactTimetable&)> timetable;
  // The proven bound on placed groups (the whole program's) once the first solve ended, and the
  // groups the open cells hold (ExactResult::capacity).
  std::function<void(int bound, int capacity)> bound;
  // The conflicting groups found so far: a set that cannot all be placed together.
  std::function<void(const ExactConflict&)> conflict;
};

// REQUIRES: the teacher availability is filled (linked programs and the sibling product). Sets
// the working values every automatic run starts from (quotas, counts, size bounds).
void PrepareExact(TEngine& e);

// REQUIRES: PrepareExact(e). Solves until `deadline`, writes the best timetable into e when it
// places more groups, or as many with more students, and looks for the conflict set in the time
// left. Tells `notes` as it goes. A caller that ran it on a copy of the tables writes the last
// timetable it told with WriteExactTimetable.
ExactResult SearchExact(TEngine& e, const ExactOptions& options, ExactClock::time_point deadline,
                        const ExactNotes& notes);

// The most groups the open cells of the grid hold (ExactResult::capacity): a bound on every
// timetable that keeps the rules, known without solving.
int ExactCapacity(const TEngine& e);

// Students seated in the placed groups.
int SeatedStudents(const TEngine& e);

// The result of a run that changes nothing: the counts of the timetable as it stands, the bound
// the open cells give and the seats the choices ask for. Every run starts from it.
ExactResult ExactStart(const TEngine& e);

// PrepareExact and SearchExact in this thread, within options.seconds.
ExactResult RunExact(TEngine& e, const ExactOptions& options);

}  // namespace tabloria
