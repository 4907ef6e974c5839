#include "engine/exact_model.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/auto_placement.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

// The resources a row of the grid uses: a column class's columns, a teacher, a room, a lesson's
// hour cap and a student each hold a limited number of groups per elective hour.
enum class Resource { ColumnClass, Teacher, Room, LessonCap, Student };
using UseKey = std::tuple<Resource, int, int>;  // resource, its number, elective hour

class Builder {
 public:
  Builder(const TEngine& e, const ExactScope& scope) : e_(e), scope_(scope) {
    hours_ = e.Hours();
    columns_ = e.Columns();
  }

  ExactModel Build() {
    GroupColumns();
    for (const CommonType& g : e_.io.Groups.items) AddGroup(g);
    AddSeats();
    AddResourceRows();
    if (!startless_rows_.empty()) {
      // A variable fixed at 0 keeps the rows of groups without a start, so that a group that
      // must be placed makes the question infeasible. It comes after the seat variables.
      const int never = AddVariable({0, 0, 0, false});
      for (size_t r : startless_rows_) {
        m_.rows[r].cols.push_back(never);
        m_.rows[r].coefs.push_back(1);
      }
    }
    return std::move(m_);
  }

 private:
  // Columns with the same open cells in every hour of the grid form one class.
  void GroupColumns() {
    std::map<std::string, int> by_pattern;
    for (int c = 1; c <= columns_; ++c) {
      std::string pattern;
      for (int h = 1; h <= hours_; ++h) pattern += e_.io.Table.CellOpen[h][c] != 0 ? '1' : '0';
      auto [it, added] = by_pattern.emplace(pattern, static_cast<int>(m_.column_classes.size()));
      if (added) m_.column_classes.emplace_back();
      m_.column_classes[it->second].push_back(c);
    }
  }

  bool InScope(int group) const {
    if (!scope_.feasibility) return true;
    const auto& must = scope_.must_place;
    return std::find(must.begin(), must.end(), group) != must.end();
  }

  bool ColumnClassOpen(int k, int hour, int span) const {
    const int c = m_.column_classes[k].front();
    for (int i = 0; i < span; ++i) {
      if (e_.io.Table.CellOpen[hour + i][c] == 0) return false;
    }
    return true;
  }

  // The group's own open hours, its teacher's availability and the even-hours rule.
  bool GroupMayStart(const CommonType& g, int hour, int span) const {
    if (e_.even_hours && hour % 2 == 0) return false;
    const bool teacher = g.Teacher > 0 && e_.io.Teachers.Find(g.Teacher) != nullptr;
    for (int i = 0; i < span; ++i) {
      if (g.HourOpen[hour + i] == 0) return false;
      if (teacher && e_.Available(g.Teacher, hour + i) == 0) return false;
    }
    return true;
  }

  void AddGroup(const CommonType& g) {
    const LessonType* l = e_.io.Lessons.Find(g.Lesson);
    if (l == nullptr || e_.Span(*l) < 1 || !InScope(g.No)) return;
    const int span = e_.Span(*l);
    m_.groups.push_back(g.No);
    ExactRow once;
    once.lower = scope_.feasibility ? 1 : 0;
    once.upper = 1;
    for (int h = 1; h + span - 1 <= hours_; ++h) {
      if (!GroupMayStart(g, h, span)) continue;
      for (int k = 0; k < static_cast<int>(m_.column_classes.size()); ++k) {
        if (!ColumnClassOpen(k, h, span)) continue;
        const int v = AddVariable({0, 1, 0, true});
        m_.places.push_back({g.No, h, k});
        once.cols.push_back(v);
        once.coefs.push_back(1);
        UsePlacement(g, *l, v, h, span, k);
      }
    }
    if (once.cols.empty()) startless_rows_.push_back(m_.rows.size());
    m_.rows.push_back(std::move(once));
  }

  void UsePlacement(const CommonType& g, const LessonType& l, int v, int hour, int span, int k) {
    for (int i = 0; i < span; ++i) {
      Use({Resource::ColumnClass, k, hour + i}, v);
      if (g.Teacher > 0 && e_.io.Teachers.Find(g.Teacher) != nullptr) {
        Use({Resource::Teacher, g.Teacher, hour + i}, v);
      }
      // A room given by the room screens must not be wanted by two groups at once either.
      if (g.Room > 0 && e_.io.Rooms.Find(g.Room) != nullptr)
        Use({Resource::Room, g.Room, hour + i}, v);
      if (l.te_mx >= 0) Use({Resource::LessonCap, l.No, hour + i}, v);
    }
    starts_[{l.No, hour}].push_back(v);
  }

  int Capacity(const UseKey& key) const {
    switch (std::get<0>(key)) {
      case Resource::ColumnClass:
        return static_cast<int>(m_.column_classes[std::get<1>(key)].size());
      case Resource::LessonCap: {
        // The search's level test (fewer than the level, at most its last level) caps it too.
        const LessonType* l = e_.io.Lessons.Find(std::get<1>(key));
        return std::min(l->te_mx == 0 ? 100 : static_cast<int>(l->te_mx), kRunAllLevels);
      }
      default:
        return 1;
    }
  }

  // Seats: a student of a lesson may sit at an hour where a group of the lesson may start and
  // that ends within his class's elective hours; the hour's groups hold him within their bounds,
  // and the lesson's placed groups must seat their quotas (less what short placement allows).
  void AddSeats() {
    std::map<int, std::vector<int>> lesson_seats;
    for (const LessonType& l : e_.io.Lessons.items) {
      const int span = e_.Span(l);
      const int sx = std::clamp(l.SX, 0, IntegerType::size());
      for (int k = 1; k <= sx; ++k) {
        const int s = l.SN[k];
        const StudentType* st = s >= 1 && s <= kMaxStudents ? e_.io.Students.Find(s) : nullptr;
        if (st == nullptr) continue;
        ExactRow once{{}, {}, 0, 1};
        const int last = ClassElectiveHoursOf(e_, *st);
        for (const auto& [key, starts] : starts_) {
          const auto [lesson, hour] = key;
          if (lesson != l.No || hour + span - 1 > last) continue;
          const int v = AddVariable({0, 1, 0, true});
          m_.seats.push_back({s, l.No, hour});
          once.cols.push_back(v);
          once.coefs.push_back(1);
          for (int i = 0; i < span; ++i) Use({Resource::Student, s, hour + i}, v);
          hour_seats_[key].push_back(v);
          lesson_seats[l.No].push_back(v);
        }
        if (once.cols.size() > 1) m_.rows.push_back(std::move(once));
      }
    }
    HourBounds();
    Quotas(lesson_seats);
  }

  void HourBounds() {
    for (const auto& [key, starts] : starts_) {
      ExactRow high{{}, {}, -1e30, 0}, low{{}, {}, 0, 1e30};
      for (int v : hour_seats_[key]) {
        for (ExactRow* r : {&high, &low}) {
          r->cols.push_back(v);
          r->coefs.push_back(1);
        }
      }
      for (int v : starts) {
        const int g = m_.places[v].group;
        high.cols.push_back(v);
        high.coefs.push_back(-Bound(e_.HighBound, g));
        low.cols.push_back(v);
        low.coefs.push_back(-LowBound(g));
      }
      m_.rows.push_back(std::move(high));
      m_.rows.push_back(std::move(low));
    }
  }

  // The search lets the only group of a lesson stay below the lower bound (there is no other
  // group to take students from).
  double LowBound(int group) const {
    const CommonType* g = e_.io.Groups.Find(group);
    int groups = 0;
    for (const CommonType& other : e_.io.Groups.items) groups += other.Lesson == g->Lesson ? 1 : 0;
    return groups > 1 ? Bound(e_.LowBound, group) : 0;
  }

  static double Bound(const std::vector<int32_t>& bounds, int group) {
    return group >= 0 && group < static_cast<int>(bounds.size()) ? bounds[group] : 0;
  }

  void Quotas(const std::map<int, std::vector<int>>& lesson_seats) {
    const int limit = std::max(0, static_cast<int>(e_.io.Table.MissingLimit));
    ExactRow missing_total{{}, {}, 0, static_cast<double>(limit)};
    std::map<int, ExactRow> quota;
    for (size_t v = 0; v < m_.places.size(); ++v) {
      const CommonType* g = e_.io.Groups.Find(m_.places[v].group);
      ExactRow& r = quota[g->Lesson];
      r.lower = 0;
      r.upper = 1e30;
      r.cols.push_back(static_cast<int>(v));
      r.coefs.push_back(-std::max(0, static_cast<int>(g->Quota)));
    }
    for (auto& [lesson, r] : quota) {
      auto it = lesson_seats.find(lesson);
      if (it != lesson_seats.end()) {
        for (int v : it->second) {
          r.cols.push_back(v);
          r.coefs.push_back(1);
        }
      }
      if (limit > 0 && e_.io.Lessons.Find(lesson)->PN[kShortPlacementSlot] > 0) {
        const int miss = AddVariable({0, static_cast<double>(limit), 0, false});
        r.cols.push_back(miss);
        r.coefs.push_back(1);
        missing_total.cols.push_back(miss);
        missing_total.coefs.push_back(1);
      }
      m_.rows.push_back(std::move(r));
    }
    if (!missing_total.cols.empty()) m_.rows.push_back(std::move(missing_total));
  }

  void AddResourceRows() {
    for (auto& [key, vars] : uses_) {
      const int cap = Capacity(key);
      if (static_cast<int>(vars.size()) <= cap) continue;
      m_.rows.push_back({vars, std::vector<double>(vars.size(), 1.0), 0, static_cast<double>(cap)});
    }
  }

  int AddVariable(const ExactVariable& v) {
    m_.variables.push_back(v);
    return static_cast<int>(m_.variables.size() - 1);
  }
  void Use(const UseKey& key, int v) { uses_[key].push_back(v); }

  const TEngine& e_;
  const ExactScope& scope_;
  ExactModel m_;
  int hours_ = 0, columns_ = 0;
  std::map<UseKey, std::vector<int>> uses_;
  std::vector<size_t> startless_rows_;
  // Placement variables and seat variables of each (lesson, start hour).
  std::map<std::pair<int, int>, std::vector<int>> starts_;
  std::map<std::pair<int, int>, std::vector<int>> hour_seats_;
};

}  // namespace

ExactModel BuildExactModel(const TEngine& e, const ExactScope& scope) {
  return Builder(e, scope).Build();
}

void SetGoal(ExactModel& m, double group, double seat) {
  // The solver minimises.
  for (size_t v = 0; v < m.places.size(); ++v) m.variables[v].cost = -group;
  for (size_t k = 0; k < m.seats.size(); ++k) m.variables[m.SeatIndex(k)].cost = -seat;
}

int GridCapacity(const TEngine& e, int span) {
  if (span < 1) return 0;
  const int hours = e.Hours();
  int most = 0;
  // Per column, earliest start first: the most windows of equal length that do not overlap.
  for (int c = 1; c <= e.Columns(); ++c) {
    for (int h = 1; h + span - 1 <= hours;) {
      bool open = !(e.even_hours && h % 2 == 0);
      for (int i = 0; open && i < span; ++i) open = e.io.Table.CellOpen[h + i][c] != 0;
      if (!open) {
        ++h;
        continue;
      }
      ++most;
      h += span;
    }
  }
  return most;
}

std::vector<double> CurrentSolution(const TEngine& e, const ExactModel& m) {
  std::vector<double> x(m.variables.size(), 0.0);
  for (size_t v = 0; v < m.places.size(); ++v) {
    const PlaceVariable& p = m.places[v];
    const CommonType* g = e.io.Groups.Find(p.group);
    if (g == nullptr || g->Placed == 0 || g->Hour != p.hour) continue;
    const auto& cols = m.column_classes[p.column_class];
    if (std::find(cols.begin(), cols.end(), g->Column) != cols.end()) x[v] = 1;
  }
  for (size_t k = 0; k < m.seats.size(); ++k) {
    const SeatVariable& s = m.seats[k];
    const LessonType* l = e.io.Lessons.Find(s.lesson);
    const CommonType* g = l != nullptr ? e.io.Groups.Find(l->PN[s.student]) : nullptr;
    if (g != nullptr && g->Placed != 0 && g->Hour == s.hour) x[m.SeatIndex(k)] = 1;
  }
  return x;
}

}  // namespace tabloria
