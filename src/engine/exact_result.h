// What "Kesin Çözüm" is asked and what it answers, apart from how it runs: the limit of the whole
// run, the timetable the solver found (ready to be written through the placement operations) and
// the figures of the report. Plain values, so that a run on a copy of the tables can send them.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <vector>

#include "engine/exact_conflict.h"

namespace tabloria {

struct ExactOptions {
  // The whole run's limit: both solves and the conflict search after them.
  double seconds = 60;
  // Look for the groups behind the bound when groups stay unplaced at it.
  bool find_conflict = true;
};

struct ExactPlacement {
  int group = 0, hour = 0, column = 0;
  std::vector<int> students;
};

// A timetable of the groups the model holds; every other group keeps its state.
struct ExactTimetable {
  std::vector<int> groups;  // the model's groups: their placements are replaced
  std::vector<ExactPlacement> placements;
};

struct ExactResult {
  int total = 0;          // groups of the program
  int placed_before = 0;  // placed groups when the run began
  int seated_before = 0;  // students seated in them
  int placed = 0;         // placed groups after the run
  int seated = 0;
  // Seats the students' choices ask for: every chosen lesson of every student.
  int wanted = 0;
  // Proven: no timetable that places `bound` groups seats more students than this (`wanted`
  // until a seat solve proves less).
  int seat_bound = 0;
  int bound = 0;  // proven: no timetable places more groups than this (at most the capacity)
  bool bound_known = false;  // the solver proved a bound of its own (else the cells' or total)
  // The most groups the open cells of the grid hold, whatever else the rules say; when the
  // bound is this, the grid is too small and no set of groups explains it better.
  int capacity = 0;
  bool optimal = false;      // both solves ended proven (groups, then seats)
  bool written = false;      // the solver's timetable replaced the old one
  bool stopped = false;      // "Durdur" (or Ctrl-C) ended the run; the best timetable stays
  double bound_seconds = 0;  // until the bound was proven, or the limit ended the proof
  double seconds = 0;        // of both solves
  ExactConflict conflict;    // filled when groups stay unplaced at the bound

  // The timetable is proven best in both: no timetable places more groups, and none with as many
  // groups seats more students.
  bool BestProven() const { return bound == placed && seated >= seat_bound; }
};

}  // namespace tabloria
