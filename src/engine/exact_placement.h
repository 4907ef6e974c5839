// "Kesin Çözüm": places the most groups the placement rules allow (then seats the most students)
// by solving the exact model from the current timetable, writes a better timetable through the
// placement operations, and reports the proven bound on the groups any timetable can place. When
// groups stay unplaced at the bound, it names a set of groups that cannot all be placed together.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/exact_conflict.h"

namespace tabloria {

struct ExactOptions {
  double seconds = 60;           // time limit of both solves together
  double conflict_seconds = 30;  // time limit of the conflict search after it; 0 = none
};

struct ExactResult {
  int total = 0;          // groups of the program
  int placed_before = 0;  // placed groups when the run began
  int seated_before = 0;  // students seated in them
  int placed = 0;         // placed groups after the run
  int seated = 0;
  int bound = 0;             // proven: no timetable places more groups than this
  bool optimal = false;      // the solver proved its timetable best (groups, then seats)
  bool written = false;      // the solver's timetable replaced the old one
  double bound_seconds = 0;  // until the bound was proven, or the limit ended the proof
  double seconds = 0;        // of both solves
  ExactConflict conflict;    // filled when groups stay unplaced at the bound
};

// REQUIRES: the teacher availability is filled (linked programs and the sibling product). The
// timetable is replaced only by one that places more groups, or as many with more students.
ExactResult RunExact(TEngine& e, const ExactOptions& options);

}  // namespace tabloria
