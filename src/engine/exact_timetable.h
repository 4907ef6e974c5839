// The solver's values as a timetable, and that timetable written into the tables: columns within
// each column class by start hour, the students of a lesson's hour shared among its groups
// within their bounds, and the write through the journaled placement operations.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/exact_model.h"
#include "engine/exact_result.h"

namespace tabloria {

// REQUIRES: x holds a value for every variable of m, a solution of m.
ExactTimetable DecodeExactTimetable(const TEngine& e, const ExactModel& m,
                                    const std::vector<double>& x);

// REQUIRES: e is in the state the timetable was decoded from (or a copy of its tables was).
// Replaces the placements of t.groups with t's, journaled, keeping the rooms the room screens
// gave, and updates the counters.
void WriteExactTimetable(TEngine& e, const ExactTimetable& t);

}  // namespace tabloria
