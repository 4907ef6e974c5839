#include "engine/group_chances.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/conflict_tests.h"

namespace tabloria {
namespace {

int SpanOf(const TEngine& e, int group) {
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  return l != nullptr ? e.Span(*l) : 0;
}

// The grid as slots: a slot is a first hour the search tries and an elective class whose cells of
// the span are all open; owner is the group dealt to it.
struct SlotGrid {
  int span = 0;
  int step = 1;  // hours between the first hours of two slots
  std::vector<int> hours, columns, owner;
  std::vector<char> seen;
};

// One augmenting path: the group gets a slot it may take, moving the owners along.
bool Augment(const TEngine& e, SlotGrid& grid, int group, int depth) {
  if (depth > static_cast<int>(e.io.Groups.items.size()) + 1) return false;
  for (size_t k = 0; k < grid.hours.size(); ++k) {
    if (grid.seen[k] || !FirstHourAllowed(e, group, grid.hours[k]) ||
        !TeacherAvailableFor(e, group, grid.hours[k])) {
      continue;
    }
    grid.seen[k] = 1;
    if (grid.owner[k] == 0 || Augment(e, grid, grid.owner[k], depth + 1)) {
      grid.owner[k] = group;
      return true;
    }
  }
  return false;
}

// A unit-capacity flow network grown edge by edge; the flow goes from the source (node 0) to the
// sink (node 1) along augmenting paths found depth first.
class UnitFlow {
 public:
  explicit UnitFlow(int nodes) : first_(static_cast<size_t>(nodes), -1) {}

  int AddNode() {
    first_.push_back(-1);
    return static_cast<int>(first_.size()) - 1;
  }
  // An edge with its reverse; returns the forward edge.
  int AddEdge(int from, int to, int capacity) {
    const int k = static_cast<int>(to_.size());
    Link(from, to, capacity);
    Link(to, from, 0);
    return k;
  }
  // Sends one unit along an edge that is known to have room.
  void Send(int edge) {
    --room_[static_cast<size_t>(edge)];
    ++room_[static_cast<size_t>(edge ^ 1)];
  }
  // One more unit from the source to the sink, leaving the source by source_edge.
  bool AugmentThrough(int source_edge) {
    seen_.assign(first_.size(), 0);
    seen_[0] = 1;
    if (room_[static_cast<size_t>(source_edge)] <= 0) return false;
    if (!Reach(to_[static_cast<size_t>(source_edge)])) return false;
    Send(source_edge);
    return true;
  }

 private:
  void Link(int from, int to, int capacity) {
    to_.push_back(to);
    room_.push_back(capacity);
    next_.push_back(first_[static_cast<size_t>(from)]);
    first_[static_cast<size_t>(from)] = static_cast<int>(to_.size()) - 1;
  }
  // Depth first along edges with room; the visited marks keep each search linear.
  bool Reach(int node) {
    if (node == 1) return true;
    if (seen_[static_cast<size_t>(node)]) return false;
    seen_[static_cast<size_t>(node)] = 1;
    for (int k = first_[static_cast<size_t>(node)]; k >= 0; k = next_[static_cast<size_t>(k)]) {
      if (room_[static_cast<size_t>(k)] > 0 && Reach(to_[static_cast<size_t>(k)])) {
        Send(k);
        return true;
      }
    }
    return false;
  }

  std::vector<int> first_, to_, room_, next_;
  std::vector<char> seen_;
};

// The teacher whose hours a group takes, or 0 when it blocks none (as in TeacherFreeAt).
int BlockingTeacher(const TEngine& e, const CommonType& g) {
  return g.Teacher > 0 && e.io.Teachers.Find(g.Teacher) != nullptr ? g.Teacher : 0;
}

}  // namespace

bool FirstHourAllowed(const TEngine& e, int group, int hour) {
  const int span = SpanOf(e, group);
  if (span < 1 || hour < 1 || hour > e.Hours() - span + 1) return false;
  if (e.even_hours && hour % 2 == 0) return false;
  return GroupHourOpen(e, group, hour);
}

bool HasOpenColumn(const TEngine& e, int hour, int span) {
  if (!HoursInGrid(hour, span)) return false;
  for (int c = 1; c <= e.Columns(); ++c) {
    bool open = true;
    for (int i = 0; i < span && open; ++i) open = e.io.Table.CellOpen[hour + i][c] != 0;
    if (open) return true;
  }
  return false;
}

bool TeacherAvailableFor(const TEngine& e, int group, int hour) {
  const CommonType* g = e.io.Groups.Find(group);
  const int span = SpanOf(e, group);
  if (g == nullptr || !HoursInGrid(hour, span)) return false;
  // A teacher number without a record blocks nothing, as in TeacherFreeAt.
  if (g->Teacher <= 0 || e.io.Teachers.Find(g->Teacher) == nullptr) return true;
  for (int i = 0; i < span; ++i) {
    if (e.Available(g->Teacher, hour + i) == 0) return false;
  }
  return true;
}

bool CouldEverSit(const TEngine& e, int group) {
  const int span = SpanOf(e, group);
  // A lesson of no hours needs no cell: nothing here can rule it out.
  if (span < 1) return true;
  for (int h = 1; h <= e.Hours() - span + 1; ++h) {
    if (FirstHourAllowed(e, group, h) && TeacherAvailableFor(e, group, h) &&
        HasOpenColumn(e, h, span)) {
      return true;
    }
  }
  return false;
}

bool EnoughFreeCells(const TEngine& e, int group) {
  const int span = SpanOf(e, group);
  if (span < 1) return true;
  // A cell counts only when some group could stand on it: it lies in a run of open cells of the
  // shortest span that starts at an hour the search tries. Longer spans and later starts cover no
  // cell outside such runs, and the cells a group already holds never return to the count.
  int shortest = span;
  for (const CommonType& other : e.io.Groups.items) {
    const int s = SpanOf(e, other.No);
    if (s >= 1) shortest = std::min(shortest, s);
  }
  const TableType& t = e.io.Table;
  const int hours = e.Hours();
  int free = 0;
  for (int c = 1; c <= e.Columns(); ++c) {
    int usable_until = 0;  // last hour of the latest open run of the shortest span
    for (int h = 1; h <= hours; ++h) {
      const int last = h + shortest - 1;
      const bool start_ok = !(e.even_hours && h % 2 == 0) && last <= hours;
      bool open_run = start_ok;
      for (int i = 0; i < shortest && open_run; ++i) open_run = t.CellOpen[h + i][c] != 0;
      if (open_run) usable_until = last;
      if (h <= usable_until && t.Cell[h][c] == 0 && ++free >= span) return true;
    }
  }
  return false;
}

bool SlotsLeaveRoom(const TEngine& e, int group) {
  SlotGrid grid;
  grid.span = SpanOf(e, group);
  for (const CommonType& g : e.io.Groups.items) {
    if (SpanOf(e, g.No) != grid.span) return true;
  }
  if (grid.span == 2 && e.even_hours) {
    grid.step = 2;
  } else if (grid.span != 1) {
    return true;
  }
  const TableType& t = e.io.Table;
  for (int h = 1; h + grid.span - 1 <= e.Hours(); h += grid.step) {
    for (int c = 1; c <= e.Columns(); ++c) {
      bool open = true;
      for (int i = 0; i < grid.span && open; ++i) open = t.CellOpen[h + i][c] != 0;
      if (!open) continue;
      grid.hours.push_back(h);
      grid.columns.push_back(c);
      grid.owner.push_back(t.Cell[h][c]);
    }
  }
  // Every placed group must own the slot it stands on, or the slots prove nothing.
  size_t owned = 0;
  for (size_t k = 0; k < grid.owner.size(); ++k) {
    const int g = grid.owner[k];
    if (g == 0) continue;
    const CommonType* placed = e.io.Groups.Find(g);
    if (placed == nullptr || placed->Hour != grid.hours[k] || placed->Column != grid.columns[k] ||
        !FirstHourAllowed(e, g, grid.hours[k]) || !TeacherAvailableFor(e, g, grid.hours[k])) {
      return true;
    }
    ++owned;
  }
  size_t placed = 0;
  for (const CommonType& g : e.io.Groups.items) placed += g.Placed != 0 ? 1 : 0;
  if (owned != placed) return true;
  grid.seen.assign(grid.hours.size(), 0);
  return Augment(e, grid, group, 0);
}

bool HoursLeaveRoom(const TEngine& e, int group, bool count_teachers) {
  const CommonType* target = e.io.Groups.Find(group);
  if (target == nullptr || target->Placed != 0) return true;
  const int hours = e.Hours();
  // Nodes: 0 source, 1 sink, 2.. hours, then one node per group and per teacher and hour in use.
  UnitFlow flow(2 + hours);
  const auto hour_node = [](int h) { return 1 + h; };
  std::vector<int> open(static_cast<size_t>(hours) + 1, 0);
  const TableType& t = e.io.Table;
  for (int h = 1; h <= hours; ++h) {
    for (int c = 1; c <= e.Columns(); ++c) {
      open[static_cast<size_t>(h)] += t.CellOpen[h][c] != 0 || t.Cell[h][c] != 0 ? 1 : 0;
    }
  }
  // The placed groups' hours, counted first so that every capacity holds the timetable as it is.
  std::vector<int> used(static_cast<size_t>(hours) + 1, 0);
  std::map<std::pair<int, int>, int> teacher_used;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Placed == 0) continue;
    const int span = SpanOf(e, g.No);
    if (span < 1) continue;
    if (!HoursInGrid(g.Hour, span) || g.Hour + span - 1 > hours) return true;
    const int teacher = count_teachers ? BlockingTeacher(e, g) : 0;
    for (int i = 0; i < span; ++i) {
      ++used[static_cast<size_t>(g.Hour + i)];
      if (teacher != 0) ++teacher_used[{teacher, g.Hour + i}];
    }
  }
  std::vector<int> sink_edge(static_cast<size_t>(hours) + 1, -1);
  for (int h = 1; h <= hours; ++h) {
    sink_edge[static_cast<size_t>(h)] = flow.AddEdge(
        hour_node(h), 1, std::max(open[static_cast<size_t>(h)], used[static_cast<size_t>(h)]));
  }
  // A teacher's hour: its node and its edge into the hour (-1 for a group without a teacher).
  struct Via {
    int node;
    int edge;
  };
  std::map<std::pair<int, int>, Via> teacher_hours;
  const auto via = [&](int teacher, int h) -> Via {
    if (teacher == 0) return {hour_node(h), -1};
    auto [it, fresh] = teacher_hours.try_emplace({teacher, h}, Via{0, -1});
    if (fresh) {
      const auto u = teacher_used.find({teacher, h});
      it->second.node = flow.AddNode();
      it->second.edge = flow.AddEdge(it->second.node, hour_node(h),
                                     u != teacher_used.end() ? std::max(1, u->second) : 1);
    }
    return it->second;
  };
  int target_edge = -1, target_span = 0;
  std::vector<char> may(static_cast<size_t>(hours) + 1);
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Placed == 0 && g.No != group) continue;
    const int span = SpanOf(e, g.No);
    if (span < 1) continue;
    std::fill(may.begin(), may.end(), 0);
    for (int f = 1; f + span - 1 <= hours; ++f) {
      if (FirstHourAllowed(e, g.No, f) && TeacherAvailableFor(e, g.No, f) &&
          HasOpenColumn(e, f, span)) {
        for (int i = 0; i < span; ++i) may[static_cast<size_t>(f + i)] = 1;
      }
    }
    if (g.Placed != 0) {
      for (int i = 0; i < span; ++i) may[static_cast<size_t>(g.Hour + i)] = 1;
    }
    const int node = flow.AddNode();
    const int source_edge = flow.AddEdge(0, node, span);
    const int teacher = count_teachers ? BlockingTeacher(e, g) : 0;
    for (int h = 1; h <= hours; ++h) {
      if (!may[static_cast<size_t>(h)]) continue;
      const Via into = via(teacher, h);
      const int edge = flow.AddEdge(node, into.node, 1);
      if (g.Placed != 0 && h >= g.Hour && h < g.Hour + span) {
        // The timetable as it stands: one unit along group, teacher's hour, hour, sink.
        flow.Send(source_edge);
        flow.Send(edge);
        if (into.edge >= 0) flow.Send(into.edge);
        flow.Send(sink_edge[static_cast<size_t>(h)]);
      }
    }
    if (g.No == group) {
      target_edge = source_edge;
      target_span = span;
    }
  }
  if (target_edge < 0) return true;
  for (int unit = 0; unit < target_span; ++unit) {
    if (!flow.AugmentThrough(target_edge)) return false;
  }
  return true;
}

}  // namespace tabloria
