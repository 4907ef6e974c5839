#include "engine/unplaced_reasons.h"

#include <algorithm>

#include "engine/conflict_tests.h"
#include "engine/group_chances.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

// A level no search reaches: LessonHourCap then tests only te_mx.
constexpr int kAnyLevel = 1 << 20;

bool IsStudentNo(int s) {
  return s >= 1 && s <= kMaxStudents;
}

// The lesson's unseated students, each with the elective hours of his class.
struct Waiting {
  int student;
  int class_hours;
};

std::vector<Waiting> WaitingStudents(const TEngine& e, const LessonType& l) {
  std::vector<Waiting> out;
  const int sx = std::clamp(l.SX, 0, IntegerType::size());
  for (int k = 1; k <= sx; ++k) {
    const int s = l.SN[k];
    if (IsStudentNo(s) && l.PN[s] == 0) out.push_back({s, ClassElectiveHours(e, s)});
  }
  return out;
}

// Students the group needs at least: its quota less what short placement could forgive.
int Needed(const TEngine& e, const CommonType& g, const LessonType& l) {
  int forgiven = 0;
  if (l.PN[kShortPlacementSlot] >= 1) forgiven = std::max(0, e.io.Table.MissingLimit);
  return std::max(1, g.Quota - forgiven);
}

int FreeStudents(const TEngine& e, const std::vector<Waiting>& waiting, int hour, int span) {
  int n = 0;
  for (const Waiting& w : waiting) {
    if (hour + span - 1 > w.class_hours) continue;
    const StudentType* st = e.io.Students.Find(w.student);
    bool free = st != nullptr;
    for (int i = 0; i < span && free; ++i) free = st->TB[hour + i] == 0;
    n += free ? 1 : 0;
  }
  return n;
}

void AddOnce(std::vector<int>& list, int group, int self) {
  if (group > 0 && group != self && std::find(list.begin(), list.end(), group) == list.end())
    list.push_back(group);
}

// The groups found in the listed hours: in every cell, or only in the teacher's hours.
std::vector<int> GroupsIn(const TEngine& e, const std::vector<int>& hours, int span, int self,
                          const TeacherType* teacher) {
  std::vector<int> out;
  for (const int h : hours) {
    for (int i = 0; i < span; ++i) {
      if (teacher != nullptr) {
        AddOnce(out, teacher->TB[h + i], self);
        continue;
      }
      for (int c = 1; c <= e.Columns(); ++c) AddOnce(out, e.io.Table.Cell[h + i][c], self);
    }
  }
  // List order, so the report reads like the group list.
  std::sort(out.begin(), out.end(),
            [&e](int a, int b) { return e.io.Groups.Find(a)->RecNo < e.io.Groups.Find(b)->RecNo; });
  return out;
}

// Students the other groups of the lesson could give the group when it falls short of its least
// size (the search's balancing moves at most two, from groups above their own least size).
int SpareFromOtherGroups(const TEngine& e, const CommonType& g, const LessonType& l) {
  int spare = 0;
  for (const CommonType& other : e.io.Groups.items) {
    if (other.Lesson != l.No || other.No == g.No) continue;
    const int size = other.Placed != 0 ? other.StCount : other.Quota;
    spare += std::max(0, size - static_cast<int>(e.LowBound[other.No]));
  }
  return std::min(spare, 2);
}

// Whether a group that gets `seated` students can reach its least size.
bool ReachesLeastSize(const TEngine& e, const CommonType& g, const LessonType& l, int seated,
                      int spare) {
  if (l.grc == 1) return true;  // a lesson's only group is never held to the least size
  return seated + spare >= e.LowBound[g.No];
}

template <class Keep>
std::vector<int> Filter(const std::vector<int>& hours, Keep keep) {
  std::vector<int> out;
  for (const int h : hours) {
    if (keep(h)) out.push_back(h);
  }
  return out;
}

}  // namespace

UnplacedReason ExplainUnplaced(const TEngine& e, int group, bool budget_spent) {
  UnplacedReason r;
  r.group = group;
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr) {
    r.cause = UnplacedCause::NoOpenCell;
    return r;
  }
  const int span = e.Span(*l);
  const std::vector<Waiting> waiting = WaitingStudents(e, *l);
  const bool has_students = g->Quota > 0 && !waiting.empty();
  int latest_end = 0;
  for (const Waiting& w : waiting) latest_end = std::max(latest_end, w.class_hours);

  std::vector<int> hours;
  for (int h = 1; h <= e.Hours() - span + 1; ++h) {
    const bool in_class_hours = !has_students || h + span - 1 <= latest_end;
    if (in_class_hours && FirstHourAllowed(e, group, h) && HasOpenColumn(e, h, span))
      hours.push_back(h);
  }
  if (hours.empty()) {
    r.cause = UnplacedCause::NoOpenCell;
    return r;
  }
  const int spare = SpareFromOtherGroups(e, *g, *l);
  auto too_small = [&](int most, bool share) {
    r.cause = UnplacedCause::GroupTooSmall;
    r.least_students = e.LowBound[group];
    r.most_students = most;
    r.share_too_small = share;
    return r;
  };
  if (has_students && !ReachesLeastSize(e, *g, *l, g->Quota, spare)) {
    return too_small(g->Quota, true);
  }
  if (!EnoughFreeCells(e, group)) {
    r.cause = UnplacedCause::GridFull;
    return r;
  }
  if (!SlotsLeaveRoom(e, group) || !HoursLeaveRoom(e, group, false)) {
    r.cause = UnplacedCause::NoSlotLeft;
    return r;
  }

  const TeacherType* teacher = g->Teacher > 0 ? e.io.Teachers.Find(g->Teacher) : nullptr;
  const std::vector<int> teacher_ok = Filter(hours, [&](int h) {
    if (teacher == nullptr) return true;
    for (int i = 0; i < span; ++i) {
      const int holder = teacher->TB[h + i];
      if (holder != 0 && holder != group) return false;
    }
    return TeacherAvailableFor(e, group, h);
  });
  // Hours left for the teacher, but not enough of them for all of the teacher's groups.
  if (teacher_ok.empty() || !HoursLeaveRoom(e, group)) {
    r.cause = UnplacedCause::TeacherBlocked;
    r.groups = GroupsIn(e, hours, span, group, teacher);
    for (const int h : hours) r.teacher_unavailable |= !TeacherAvailableFor(e, group, h);
    return r;
  }

  const int needed = Needed(e, *g, *l);
  const std::vector<int> students_ok = Filter(teacher_ok, [&](int h) {
    return !has_students || FreeStudents(e, waiting, h, span) >= needed;
  });
  if (students_ok.empty()) {
    r.cause = UnplacedCause::StudentsClash;
    return r;
  }
  int most_free = 0;
  const std::vector<int> size_ok = Filter(students_ok, [&](int h) {
    if (!has_students) return true;
    const int seated = std::min(g->Quota, FreeStudents(e, waiting, h, span));
    most_free = std::max(most_free, seated);
    return ReachesLeastSize(e, *g, *l, seated, spare);
  });
  if (size_ok.empty()) return too_small(most_free, false);

  const std::vector<int> cap_ok =
      Filter(size_ok, [&](int h) { return LessonHourCap(e, group, h, kAnyLevel); });
  if (cap_ok.empty()) {
    r.cause = UnplacedCause::LessonHourCap;
    return r;
  }

  r.cause = budget_spent ? UnplacedCause::BudgetSpent : UnplacedCause::Crowded;
  r.groups = GroupsIn(e, cap_ok, span, group, nullptr);
  return r;
}

std::vector<UnplacedReason> ExplainAllUnplaced(const TEngine& e,
                                               const std::vector<int>& out_of_budget) {
  std::vector<UnplacedReason> out;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Placed != 0) continue;
    const bool spent =
        std::find(out_of_budget.begin(), out_of_budget.end(), g.No) != out_of_budget.end();
    out.push_back(ExplainUnplaced(e, g.No, spent));
  }
  return out;
}

}  // namespace tabloria
