#include "engine/exact_placement.h"

#include <algorithm>
#include <cmath>

#include "data/quotas.h"
#include "engine/exact_model.h"
#include "engine/exact_solver.h"
#include "engine/exact_timetable.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

struct Tally {
  int groups = 0, seats = 0;
  bool operator>(const Tally& o) const {
    return groups != o.groups ? groups > o.groups : seats > o.seats;
  }
};

Tally Current(const TEngine& e, const std::vector<int>& groups) {
  Tally t;
  for (int no : groups) {
    const CommonType* g = e.io.Groups.Find(no);
    if (g->Placed == 0) continue;
    ++t.groups;
    t.seats += g->StCount;
  }
  return t;
}

Tally Solved(const ExactModel& m, const std::vector<double>& x) {
  Tally t;
  for (size_t v = 0; v < m.places.size(); ++v) t.groups += x[v] > 0.5 ? 1 : 0;
  for (size_t k = 0; k < m.seats.size(); ++k) t.seats += x[m.SeatIndex(k)] > 0.5 ? 1 : 0;
  return t;
}

// What a solve proved no solution passes: the value it found when that is proven best, else its
// bound; `most` when it was cut short before its first bound, which proves nothing.
int ProvenMost(const ExactSolution& s, int found, size_t most) {
  if (s.status == ExactStatus::Optimal) return found;
  const double limit = static_cast<double>(most);
  if (!std::isfinite(s.bound)) return static_cast<int>(most);
  return static_cast<int>(std::clamp(std::floor(s.bound + 1e-6), double{0}, limit));
}

// Seats the choices ask for: every student who chose a lesson, once per lesson.
int SeatsWanted(const TEngine& e) {
  int wanted = 0;
  for (const LessonType& l : e.io.Lessons.items) {
    for (int k = 1; k <= std::clamp(l.SX, 0, IntegerType::size()); ++k) {
      const int s = l.SN[k];
      wanted += s >= 1 && s <= kMaxStudents && e.io.Students.Find(s) != nullptr ? 1 : 0;
    }
  }
  return wanted;
}

// The most seats among timetables that place as many groups as the first solve found.
ExactSolution MostSeats(ExactModel& m, const ExactSolution& first, const Tally& solved,
                        double seconds) {
  SetGoal(m, 0, 1);
  ExactRow groups{{}, {}, static_cast<double>(solved.groups), 1e30};
  for (size_t v = 0; v < m.places.size(); ++v) {
    groups.cols.push_back(static_cast<int>(v));
    groups.coefs.push_back(1);
  }
  m.rows.push_back(std::move(groups));
  return SolveExact(m, {seconds, first.values});
}

double SecondsLeft(ExactClock::time_point deadline) {
  return std::chrono::duration<double>(deadline - ExactClock::now()).count();
}

// Below this a solve cannot even read its model.
constexpr double kLeastSolve = 0.05;

void FindConflict(const TEngine& e, const ExactModel& m, ExactClock::time_point deadline,
                  const ExactNotes& notes, ExactResult& r) {
  std::vector<int> start;
  int unplaced = 0;
  for (const int no : m.groups) {
    if (e.io.Groups.Find(no)->Placed != 0) {
      start.push_back(no);
    } else if (unplaced == 0) {
      unplaced = no;
    }
  }
  if (unplaced == 0) return;
  start.push_back(unplaced);
  r.conflict = FindExactConflict(e, start, unplaced, deadline, notes.conflict);
}

// The solves: groups first, on their own, so that the bound is proven as early as possible; then
// seats among the timetables with that many groups. Fills the bound and the solver's figures of
// r and returns the best values (empty when nothing beats the start).
std::vector<double> Solve(const TEngine& e, ExactModel& m, const Tally& old, int outside,
                          const ExactOptions& options, ExactClock::time_point deadline,
                          const ExactNotes& notes, ExactResult& r) {
  if (SecondsLeft(deadline) < kLeastSolve) return {};
  SetGoal(m, 1, 0);
  const ExactSolution first = SolveExact(m, {SecondsLeft(deadline), CurrentSolution(e, m)});
  r.bound_seconds = first.seconds;
  r.seconds = first.seconds;
  std::vector<double> best = first.values;
  Tally solved = best.empty() ? old : Solved(m, best);
  // The cells bound every timetable too, whatever the solver could prove in its time.
  r.bound =
      std::min(std::max(ProvenMost(first, solved.groups, m.groups.size()), solved.groups) + outside,
               r.bound);
  r.bound_known = first.status == ExactStatus::Optimal || std::isfinite(first.bound);
  if (notes.bound) notes.bound(r.bound, r.capacity);
  if (best.empty()) return {};
  if (solved > old && notes.timetable) notes.timetable(DecodeExactTimetable(e, m, best));
  // When a conflict search will follow, the seats leave it half of the time left.
  const bool conflict_next = options.find_conflict && r.bound == solved.groups + outside &&
                             solved.groups < static_cast<int>(m.groups.size()) &&
                             r.bound != r.capacity;
  const double left = SecondsLeft(deadline) * (conflict_next ? 0.5 : 1.0);
  if (left >= kLeastSolve) {
    const ExactSolution second = MostSeats(m, first, solved, left);
    r.seconds += second.seconds;
    r.optimal = first.status == ExactStatus::Optimal && second.status == ExactStatus::Optimal;
    if (!second.values.empty() && Solved(m, second.values) > solved) {
      best = second.values;
      solved = Solved(m, best);
      if (solved > old && notes.timetable) notes.timetable(DecodeExactTimetable(e, m, best));
    }
    // The seats outside the model (groups without hours) stay as they are.
    const int outside_seats = r.seated_before - old.seats;
    r.seat_bound =
        std::min(r.seat_bound, ProvenMost(second, solved.seats, m.seats.size()) + outside_seats);
  }
  r.bound = std::max(r.bound, solved.groups + outside);
  if (!(solved > old)) return {};
  return best;
}

}  // namespace

void PrepareExact(TEngine& e) {
  e.lesson_maxima = false;
  RecomputeAllQuotas(e.io);
  RecountGroups(e);
  ComputeBounds(e, true);
}

int ExactCapacity(const TEngine& e) {
  int least = 0, hourless_placed = 0;
  for (const CommonType& g : e.io.Groups.items) {
    const LessonType* l = e.io.Lessons.Find(g.Lesson);
    const int span = l != nullptr ? e.Span(*l) : 0;
    if (span < 1) {
      hourless_placed += g.Placed != 0 ? 1 : 0;
    } else if (least == 0 || span < least) {
      least = span;
    }
  }
  return GridCapacity(e, least) + hourless_placed;
}

int SeatedStudents(const TEngine& e) {
  int seats = 0;
  for (const CommonType& g : e.io.Groups.items) seats += g.Placed != 0 ? g.StCount : 0;
  return seats;
}

ExactResult ExactStart(const TEngine& e) {
  ExactResult r;
  const GroupCounts now = CountGroups(e.io);
  r.total = now.total;
  r.placed_before = r.placed = now.placed;
  r.seated_before = r.seated = SeatedStudents(e);
  r.wanted = r.seat_bound = SeatsWanted(e);
  r.capacity = ExactCapacity(e);
  r.bound = std::min(r.total, r.capacity);
  return r;
}

ExactResult SearchExact(TEngine& e, const ExactOptions& options, ExactClock::time_point deadline,
                        const ExactNotes& notes) {
  ExactResult r = ExactStart(e);
  // A search that starts out of time leaves the timetable as it is.
  if (SecondsLeft(deadline) < kLeastSolve) return r;
  ExactModel m = BuildExactModel(e);
  const Tally old = Current(e, m.groups);
  // Groups the model leaves out (no hours) keep their state and count on both sides.
  const int outside = r.placed_before - old.groups;
  const std::vector<double> best = Solve(e, m, old, outside, options, deadline, notes, r);
  if (!best.empty()) {
    WriteExactTimetable(e, DecodeExactTimetable(e, m, best));
    r.written = true;
  }
  UpdateCounters(e);
  r.placed = e.counters.placed;
  r.seated = SeatedStudents(e);
  const int unplaced_in_model = static_cast<int>(m.groups.size()) - Current(e, m.groups).groups;
  if (r.bound == r.placed && unplaced_in_model > 0 && r.bound != r.capacity &&
      options.find_conflict && SecondsLeft(deadline) >= kLeastSolve) {
    FindConflict(e, m, deadline, notes, r);
  }
  return r;
}

ExactResult RunExact(TEngine& e, const ExactOptions& options) {
  const auto deadline = ExactClock::now() + std::chrono::duration_cast<ExactClock::duration>(
                                                std::chrono::duration<double>(options.seconds));
  PrepareExact(e);
  return SearchExact(e, options, deadline, {});
}

}  // namespace tabloria
