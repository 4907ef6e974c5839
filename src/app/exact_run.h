// The exact search run beside the caller: on a copy of the tables in a child process, while the
// caller's pump runs every few milliseconds (the window keeps painting, the clock moves), so
// that "Durdur", Ctrl-C or the time limit can end it at any moment. Only the caller's thread
// writes the tables: when the search ends, is stopped or runs out of time, the best timetable it
// told so far is written (never one worse than the start).
#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/exact_placement.h"

namespace tabloria {

// How long past the limit a search may run before it is ended: the solver's own limit usually
// ends it in time, and the grace lets it send its last timetable and report.
inline constexpr double kExactGraceSeconds = 1.0;

// Called every ~15 ms while the search runs, with the figures of the best timetable found so far;
// true asks the run to stop.
using ExactPump = std::function<bool(const GroupCounts& best)>;

// REQUIRES: the teacher availability is filled. Runs PrepareExact and the search until
// `deadline` (the whole run's: solves and conflict search). Ends at once on a stop request
// (result.stopped), at deadline + kExactGraceSeconds at the latest.
ExactResult RunExactBeside(TEngine& e, const ExactOptions& options, ExactClock::time_point deadline,
                           const ExactPump& pump);

}  // namespace tabloria
