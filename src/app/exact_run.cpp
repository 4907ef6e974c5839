#include "app/exact_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/platform_worker.h"
#include "data/queries.h"
#include "engine/exact_wire.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPumpEvery{15};

// What the search told so far.
struct Told {
  std::optional<ExactTimetable> best;
  int bound = -1;
  int capacity = 0;
  ExactConflict conflict;
  std::optional<ExactResult> done;
};

void Take(const std::vector<std::string>& notes, Told& told) {
  for (const std::string& bytes : notes) {
    ExactNote n;
    if (!DecodeExactNote(bytes, n)) continue;
    switch (n.kind) {
      case ExactNoteKind::Timetable:
        told.best = std::move(n.timetable);
        break;
      case ExactNoteKind::Bound:
        told.bound = n.bound;
        told.capacity = n.capacity;
        break;
      case ExactNoteKind::Conflict:
        told.conflict = std::move(n.conflict);
        break;
      case ExactNoteKind::Done:
        told.done = n.result;
        break;
    }
  }
}

// The search in the child, on its copy of e: every note goes back through the pipe.
void Search(TEngine& e, const ExactOptions& options, ExactClock::time_point deadline,
            const platform::ChildWorker::Send& send) {
  const auto note = [&send](ExactNoteKind kind, const auto& fill) {
    ExactNote n;
    n.kind = kind;
    fill(n);
    send(EncodeExactNote(n));
  };
  ExactNotes notes;
  notes.timetable = [&note](const ExactTimetable& t) {
    note(ExactNoteKind::Timetable, [&t](ExactNote& n) { n.timetable = t; });
  };
  notes.bound = [&note](int bound, int capacity) {
    note(ExactNoteKind::Bound, [=](ExactNote& n) {
      n.bound = bound;
      n.capacity = capacity;
    });
  };
  notes.conflict = [&note](const ExactConflict& c) {
    note(ExactNoteKind::Conflict, [&c](ExactNote& n) { n.conflict = c; });
  };
  const ExactResult r = SearchExact(e, options, deadline, notes);
  note(ExactNoteKind::Done, [&r](ExactNote& n) { n.result = r; });
}

GroupCounts BestFigures(const TEngine& e, const Told& told) {
  GroupCounts shown = e.counters;
  if (!told.best) return shown;
  int outside = shown.placed;
  for (const int g : told.best->groups) outside -= e.io.Groups.Find(g)->Placed != 0 ? 1 : 0;
  shown.placed = outside + static_cast<int>(told.best->placements.size());
  shown.unplaced = shown.total - shown.placed;
  return shown;
}

// Polls the child until it ends, is stopped or outlives the deadline by the grace; true when
// stopped. CBC's C interface cannot be interrupted: the child is ended where it stands, and what it
// told so far is what the run found.
bool Watch(platform::ChildWorker& worker, const TEngine& e, ExactClock::time_point deadline,
           const ExactPump& pump, Told& told) {
  const auto hard_end = deadline + std::chrono::duration_cast<ExactClock::duration>(
                                       std::chrono::duration<double>(kExactGraceSeconds));
  bool stopped = false;
  std::vector<std::string> notes;
  while (!told.done && worker.Poll(kPumpEvery, notes)) {
    Take(notes, told);
    notes.clear();
    stopped = pump(BestFigures(e, told));
    if (stopped || ExactClock::now() >= hard_end) break;
  }
  worker.End();
  return stopped;
}

}  // namespace

ExactResult RunExactBeside(TEngine& e, const ExactOptions& options, ExactClock::time_point deadline,
                           const ExactPump& pump) {
  PrepareExact(e);
  const ExactResult start = ExactStart(e);
  Told told;
  platform::ChildWorker worker([&e, &options, deadline](const platform::ChildWorker::Send& send) {
    Search(e, options, deadline, send);
  });
  // Without a child the search runs here, as it did before there were children.
  if (!worker.Started()) return SearchExact(e, options, deadline, {});
  const bool stopped = Watch(worker, e, deadline, pump, told);
  ExactResult r = told.done.value_or(start);
  if (!told.done) {
    if (told.bound >= 0) r.bound = std::min(told.bound, r.bound);
    r.conflict = told.conflict;
    r.conflict.irreducible = false;
  }
  r.stopped = stopped;
  r.written = told.best.has_value();
  if (r.written) WriteExactTimetable(e, *told.best);
  UpdateCounters(e);
  r.placed = e.counters.placed;
  r.seated = SeatedStudents(e);
  return r;
}

}  // namespace tabloria
