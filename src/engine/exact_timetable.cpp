#include "engine/exact_timetable.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/placement_ops.h"
#include "engine/resource_marks.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

struct Placement {
  int group = 0, hour = 0, column_class = 0, column = 0;
  std::vector<int> students;
};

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
void NoteMissing(TEngine& e, const std::vector<ExactPlacement>& plan) {
  for (const ExactPlacement& p : plan) {
    CommonType& g = *e.io.Groups.Find(p.group);
    const int lack = std::max(0, g.Quota - g.StCount);
    if (lack == 0 || e.io.Lessons.Find(g.Lesson)->PN[kShortPlacementSlot] <= 0) continue;
    g.Missing = lack;
    e.missing_used += lack;
  }
}

}  // namespace

ExactTimetable DecodeExactTimetable(const TEngine& e, const ExactModel& m,
                                    const std::vector<double>& x) {
  ExactTimetable t;
  t.groups = m.groups;
  for (Placement& p : Decode(e, m, x)) {
    t.placements.push_back({p.group, p.hour, p.column, std::move(p.students)});
  }
  return t;
}

// Through the placement operations, journaled, so that the counters, the occupancy and the rooms
// the room screens gave stay consistent.
void WriteExactTimetable(TEngine& e, const ExactTimetable& t) {
  BeginJournal(e);
  e.missing_used = 0;
  std::vector<std::pair<int, int>> rooms;
  for (const int no : t.groups) {
    CommonType& g = *e.io.Groups.Find(no);
    const int room = g.Room;
    if (room > 0 && e.io.Rooms.Find(room) != nullptr) rooms.emplace_back(no, room);
    if (g.Placed == 0) continue;
    if (room > 0) UnmarkRoom(e, no, room);
    g.Room = room;
    UnplaceGroup(e, no, SeatMode::List);
  }
  for (const ExactPlacement& p : t.placements) {
    PlaceGroup(e, p.hour, p.column, p.group);
    for (int s : p.students) AddStudent(e, p.group, s, SeatMode::List);
  }
  for (const auto& [group, room] : rooms) MarkRoom(e, group, room);
  NoteMissing(e, t.placements);
  UpdateCounters(e);
}

}  // namespace tabloria
