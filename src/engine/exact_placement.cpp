#include "engine/exact_placement.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/quotas.h"
#include "engine/exact_model.h"
#include "engine/exact_solver.h"
#include "engine/placement_ops.h"
#include "engine/resource_marks.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

struct Placement {
  int group = 0, hour = 0, column_class = 0, column = 0;
  std::vector<int> students;
};

struct Tally {
  int groups = 0, seats = 0;
  bool operator>(const Tally& o) const {
    return groups != o.groups ? groups > o.groups : seats > o.seats;
  }
};

// The working values every automatic run starts from.
void Prepare(TEngine& e) {
  e.lesson_maxima = false;
  RecomputeAllQuotas(e.io);
  RecountGroups(e);
  ComputeBounds(e, true);
}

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

// Columns within each column class, by start hour: a column free at a group's first hour stays
// free for all its hours, since every group given a column before it started no later.
void AssignColumns(const TEngine& e, const ExactModel& m, std::vector<Placement>& plan) {
  std::stable_sort(plan.begin(), plan.end(),
                   [](const Placement& a, const Placement& b) { return a.hour < b.hour; });
  std::vector<int> busy_until(kMaxHours + 1, 0);
  for (Placement& p : plan) {
    const int span = e.Span(*e.io.Lessons.Find(e.io.Groups.Find(p.group)->Lesson));
    for (int c : m.column_classes[p.column_class]) {
      if (busy_until[c] >= p.hour) continue;
      p.column = c;
      busy_until[c] = p.hour + span - 1;
      break;
    }
  }
}

// The students of one lesson at one hour, shared among the groups that start there: each its
// lower bound first, then one by one up to the upper bounds.
void ShareStudents(const TEngine& e, std::vector<Placement*>& groups,
                   const std::vector<int>& students) {
  std::vector<int> count;
  int left = static_cast<int>(students.size());
  for (Placement* p : groups) {
    const int low = std::min(left, static_cast<int>(e.LowBound[p->group]));
    count.push_back(low);
    left -= low;
  }
  for (bool grew = true; left > 0 && grew;) {
    grew = false;
    for (size_t i = 0; i < groups.size() && left > 0; ++i) {
      if (count[i] >= e.HighBound[groups[i]->group]) continue;
      ++count[i];
      --left;
      grew = true;
    }
  }
  size_t next = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    for (int k = 0; k < count[i]; ++k) groups[i]->students.push_back(students[next++]);
  }
}

std::vector<Placement> Decode(const TEngine& e, const ExactModel& m, const std::vector<double>& x) {
  std::vector<Placement> plan;
  for (size_t v = 0; v < m.places.size(); ++v) {
    if (x[v] > 0.5)
      plan.push_back({m.places[v].group, m.places[v].hour, m.places[v].column_class, 0, {}});
  }
  AssignColumns(e, m, plan);
  std::map<std::pair<int, int>, std::vector<int>> seated;
  for (size_t k = 0; k < m.seats.size(); ++k) {
    if (x[m.SeatIndex(k)] > 0.5)
      seated[{m.seats[k].lesson, m.seats[k].hour}].push_back(m.seats[k].student);
  }
  for (auto& [key, students] : seated) {
    std::vector<Placement*> here;
    for (Placement& p : plan) {
      if (p.hour == key.second && e.io.Groups.Find(p.group)->Lesson == key.first)
        here.push_back(&p);
    }
    ShareStudents(e, here, students);
  }
  return plan;
}

// Short placement: what a lesson's placed groups lack of their quotas is their Missing.
void NoteMissing(TEngine& e, const std::vector<Placement>& plan) {
  for (const Placement& p : plan) {
    CommonType& g = *e.io.Groups.Find(p.group);
    const int lack = std::max(0, g.Quota - g.StCount);
    if (lack == 0 || e.io.Lessons.Find(g.Lesson)->PN[kShortPlacementSlot] <= 0) continue;
    g.Missing = lack;
    e.missing_used += lack;
  }
}

// Through the placement operations, journaled, so that the counters, the occupancy and the rooms
// the room screens gave stay consistent.
void Write(TEngine& e, const ExactModel& m, const std::vector<Placement>& plan) {
  BeginJournal(e);
  e.missing_used = 0;
  std::vector<std::pair<int, int>> rooms;
  for (const int no : m.groups) {
    CommonType& g = *e.io.Groups.Find(no);
    const int room = g.Room;
    if (room > 0 && e.io.Rooms.Find(room) != nullptr) rooms.emplace_back(no, room);
    if (g.Placed == 0) continue;
    if (room > 0) UnmarkRoom(e, no, room);
    g.Room = room;
    UnplaceGroup(e, no, SeatMode::List);
  }
  for (const Placement& p : plan) {
    PlaceGroup(e, p.hour, p.column, p.group);
    for (int s : p.students) AddStudent(e, p.group, s, SeatMode::List);
  }
  for (const auto& [group, room] : rooms) MarkRoom(e, group, room);
  NoteMissing(e, plan);
}

// The groups the first solve proved no timetable can pass.
int GroupBound(const ExactModel& m, const ExactSolution& s, const Tally& solved) {
  if (s.status == ExactStatus::Optimal) return solved.groups;
  const double most = static_cast<double>(m.groups.size());
  // A solve cut short before its first bound proves nothing.
  if (!std::isfinite(s.bound)) return static_cast<int>(most);
  return static_cast<int>(std::clamp(std::floor(s.bound + 1e-6), double{0}, most));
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

void FindConflict(const TEngine& e, const ExactModel& m, double seconds, ExactResult& r) {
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
  r.conflict = FindExactConflict(e, start, unplaced, seconds);
}

}  // namespace

ExactResult RunExact(TEngine& e, const ExactOptions& options) {
  Prepare(e);
  ExactResult r;
  const GroupCounts before = CountGroups(e.io);
  r.total = before.total;
  r.placed_before = before.placed;
  ExactModel m = BuildExactModel(e);
  const Tally old = Current(e, m.groups);
  r.seated_before = old.seats;
  // Groups first, on their own, so that the bound is proven as early as possible; then seats
  // among the timetables with that many groups, in the time left.
  SetGoal(m, 1, 0);
  const ExactSolution first = SolveExact(m, {options.seconds, CurrentSolution(e, m)});
  r.bound_seconds = first.seconds;
  r.seconds = first.seconds;
  std::vector<double> best;
  Tally solved = old;
  if (!first.values.empty()) {
    best = first.values;
    solved = Solved(m, best);
    const double left = options.seconds - first.seconds;
    const ExactSolution second = left > 0 ? MostSeats(m, first, solved, left) : ExactSolution{};
    r.seconds += second.seconds;
    r.optimal = first.status == ExactStatus::Optimal && second.status == ExactStatus::Optimal;
    if (!second.values.empty() && Solved(m, second.values) > solved) {
      best = second.values;
      solved = Solved(m, best);
    }
  }
  const int bound = GroupBound(m, first, solved);
  if (solved > old) {
    Write(e, m, Decode(e, m, best));
    r.written = true;
  }
  UpdateCounters(e);
  const Tally now = Current(e, m.groups);
  r.placed = e.counters.placed;
  r.seated = now.seats;
  // Groups the model leaves out (no hours) keep their state and count on both sides.
  r.bound = std::max(bound, solved.groups) + r.placed - now.groups;
  if (r.bound == r.placed && now.groups < static_cast<int>(m.groups.size()) &&
      options.conflict_seconds > 0) {
    FindConflict(e, m, options.conflict_seconds, r);
  }
  return r;
}

}  // namespace tabloria
