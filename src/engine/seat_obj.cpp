/*
 * Seats a student by a depth-first search that undoes its failures. Run tries the lesson's groups
 * in turn; where he cannot simply join, TryWithEviction takes him out of the groups in those
 * hours, seats him, and has a new TSeatObj find him a place in each lesson he lost. If one of them
 * fails, the journal is rolled back to the mark taken before the evictions and Run goes on to the
 * next group.
 */
#include "engine/seat_obj.h"

#include <algorithm>

#include "engine/conflict_tests.h"
#include "engine/placement_ops.h"

namespace tabloria {
namespace {

// StudentCanJoin does not test the capacity in list mode, which let the student search fill a
// group past its HighBound; the search keeps every group within its bounds in both modes.
bool CanJoin(TEngine& e, int student, int group, SeatMode mode) {
  // In count mode this call may itself move a member out of a full group, so it is more than a
  // test.
  if (!StudentCanJoin(e, student, group, mode)) return false;
  if (mode == SeatMode::Count) return true;
  const CommonType* g = e.io.Groups.Find(group);
  return g->StCount < e.HighBound[g->No];
}

}  // namespace

TSeatObj::~TSeatObj() {
  // Init raises the depth before its early returns, so every started object lowers it again, and
  // one never started must not.
  if (live_) --s_.seat_depth;
}

void TSeatObj::Init(int student, int target, int source, SeatMode mode) {
  ++s_.seat_depth;
  live_ = true;
  ++s_.counters.seat_objs;
  found = false;
  s_.Pump();
  if (!s_.Step() || s_.Halted()) return;
  TEngine& e = s_.e;
  student_ = student;
  target_ = target;
  source_ = source;
  mode_ = mode;
  const CommonType* g = e.io.Groups.Find(target);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr || student < 1 || student > kMaxStudents) return;
  lesson_ = l->No;
  span_ = e.Span(*l);
  hour_ = g->Hour;
  // Depths 1 to 3 search; a fourth object ends with found still false. Count mode can stop sooner:
  // with 4 hours the limit is 2, so depth 3 already returns here.
  if (mode == SeatMode::Count && s_.seat_depth > e.Hours() / 2) return;
  if (s_.seat_depth < 4) Run();
}

void TSeatObj::Run() {
  TEngine& e = s_.e;
  const LessonType* l = e.io.Lessons.Find(lesson_);
  const int groups = std::clamp(l->grc, 0, kMaxHours);
  for (int j = 1; j <= groups; ++j) {
    const int g = l->TL[j];
    if (g == 0 || (source_ != 0 && g != target_)) continue;
    const CommonType* grp = e.io.Groups.Find(g);
    if (grp == nullptr) continue;
    // EvictConflicts looks for conflicts from hour_ on, so it must follow the group being tried,
    // not the target.
    hour_ = grp->Hour;
    if (CanJoin(e, student_, g, mode_)) {
      AddStudent(e, g, student_, mode_);
      found = true;
      return;
    }
    TryWithEviction(g);
    if (found) return;
  }
}

void TSeatObj::TryWithEviction(int group) {
  TEngine& e = s_.e;
  const size_t mark = JournalMark(e);
  evicted_count_ = 0;
  EvictConflicts(group);
  // Nothing was taken out, so the refusal Run has just received still stands and there is nothing
  // to roll back.
  if (evicted_count_ == 0) return;
  if (!CanJoin(e, student_, group, mode_)) {
    RollbackTo(e, mark, mode_);
    return;
  }
  AddStudent(e, group, student_, mode_);
  // In LK 0 means locked: the deeper searches skip a conflict whose lock reads 0, which guards the
  // seat just won. Lock writes LK directly, outside the journal, so both ways out below must set
  // it back to 1 themselves.
  Lock(group, 0);
  const int count = evicted_count_;
  for (int k = 0; k < count; ++k) {
    if (!ReSeat(evicted_[k])) {
      Lock(group, 1);
      RollbackTo(e, mark, mode_);
      return;
    }
  }
  Lock(group, 1);
  found = true;
}

void TSeatObj::EvictConflicts(int group) {
  TEngine& e = s_.e;
  StudentType* st = e.io.Students.Find(student_);
  if (st == nullptr || !HoursInGrid(hour_, span_)) return;
  for (int i = 0; i < span_; ++i) {
    const int ev = st->TB[hour_ + i];
    if (ev <= 0 || ev == group) continue;
    const CommonType* eg = e.io.Groups.Find(ev);
    const LessonType* el = eg != nullptr ? LessonOf(e, *eg) : nullptr;
    if (el == nullptr) continue;
    // The lock is read at the evicted group's first hour + i, as the search always has; past the
    // grid there is no lock.
    const int lock_hour = eg->Hour + i;
    const bool locked = lock_hour >= 1 && lock_hour <= kMaxHours && st->LK[lock_hour] == 0;
    // He stays put when the lesson has no second group to offer, or when leaving would take the
    // group below LowBound: with a bound of 10 he may leave a group of 11 but not one of 10. The
    // caller's CanJoin then decides whether the seat is still possible.
    if (locked || el->grc <= 1 || ev < 1 || ev > kMaxRecords || eg->StCount <= e.LowBound[ev]) {
      continue;
    }
    RemoveStudent(e, ev, student_, mode_);
    evicted_[evicted_count_++] = ev;
  }
}

bool TSeatObj::ReSeat(int evicted_group) {
  TSeatObj deeper(s_);
  // Source 0 opens every placed group of the lost lesson to him, not just the one he left.
  deeper.Init(student_, evicted_group, 0, mode_);
  return deeper.found;
}

void TSeatObj::Lock(int group, uint8_t value) {
  TEngine& e = s_.e;
  const CommonType* g = e.io.Groups.Find(group);
  StudentType* st = e.io.Students.Find(student_);
  if (g == nullptr || st == nullptr || !HoursInGrid(g->Hour, span_)) return;
  for (int i = 0; i < span_; ++i) st->LK[g->Hour + i] = value;
}

}  // namespace tabloria
