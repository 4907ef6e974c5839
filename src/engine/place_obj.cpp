/*
 * Searches by backtracking for a cell and students for one group. Init scans the grid once without
 * disturbing others, then, if depth allows, scans again and may displace the groups in an hour.
 * Each cell tried goes through placing, seating and a check of the lower bound; a failed step
 * rolls the journal back to the mark taken before it. Displaced groups are placed by further
 * objects of the same class, which share the TSearch, its depth counter and its per-depth lists.
 * When found is true, the changes stay in the engine and the journal.
 */
#include "engine/place_obj.h"

#include <algorithm>

#include "engine/conflict_tests.h"
#include "engine/group_chances.h"
#include "engine/placement_ops.h"
#include "engine/seat_obj.h"

namespace tabloria {
namespace {

// A level no search reaches: LessonHourCap at this level shows whether the level decided a test.
constexpr int kUnboundedLevel = 1 << 20;

bool IsStudentNo(int s) {
  return s >= 1 && s <= kMaxStudents;
}

// Short-placement allowance before it is capped by what is left of the missing allowance.
int LevelAllowance(int level, SeatMode mode, int groups) {
  // In list mode level 6 allows 3 missing students. In count mode level 3 allows 2 for a lesson
  // with one or two groups and none for more.
  if (mode == SeatMode::List) return level / 3 + 1;
  return groups > 2 ? 0 : level - 1;
}

}  // namespace

TPlaceObj::~TPlaceObj() {
  // An object whose Init never ran has not raised the depth, so it must not lower it.
  if (live_) --s_.place_depth;
}

void TPlaceObj::Init(int group, int target, int fixed_hour, SeatMode mode) {
  ++s_.place_depth;
  live_ = true;
  ++s_.counters.place_objs;
  found = false;
  TEngine& e = s_.e;
  // Only the outermost object resets the shared counters; deeper ones carry on with its limits.
  if (s_.place_depth == 1) {
    s_.stop_flag = 0;
    e.group_deficit = 1;
    e.student_deficit = target;
    s_.depth_limit = s_.search_level;
  }
  // Giving up here leaves found false, which the caller treats like any failed placement.
  if (!s_.Step() || e.journal.size() > kJournalSearchLimit) return;
  const CommonType* g = e.io.Groups.Find(group);
  const LessonType* l = g != nullptr ? LessonOf(e, *g) : nullptr;
  if (l == nullptr) return;
  group_ = group;
  lesson_ = l->No;
  fixed_hour_ = fixed_hour;
  span_ = e.Span(*l);
  target_ = target;
  teacher_ = g->Teacher;
  mode_ = mode;
  pass_ = 0;
  Scan();
  if (found) return;
  // With a depth limit of 3, objects at depths 1 and 2 may displace, while depth 3 only scans free
  // cells.
  if (s_.place_depth <= s_.depth_limit - 1) {
    pass_ = mode == SeatMode::List ? 1 : s_.pass_value;
    Scan();
  } else if (CouldEverSit(e, group_)) {
    // A deeper level would scan again with displacement.
    s_.level_mattered = true;
  }
}

void TPlaceObj::Scan() {
  s_.Pump();
  if (s_.Halted()) return;
  const TEngine& e = s_.e;
  // The last hour at which the whole span fits: 10 hours and a span of 2 give 9.
  const int last = e.Hours() - span_ + 1;
  const int columns = e.Columns();
  for (int h = 1; h <= last; ++h) {
    if (fixed_hour_ != 0 && fixed_hour_ != h) continue;
    // With even_hours set, groups start at odd hours only.
    if (e.even_hours && h % 2 == 0) continue;
    if (s_.Halted()) return;
    scan_on_ = true;
    for (int c = 1; c <= columns; ++c) {
      TryCell(h, c);
      if (found) return;
      // In list mode the first usable column clears scan_on_, so a failed attempt there moves on
      // to the next hour instead of trying the other columns.
      if (!scan_on_) break;
    }
  }
}

void TPlaceObj::TryCell(int hour, int column) {
  if (Attempt(hour, column)) {
    found = true;
    return;
  }
  // Pass 0 never displaces. Displace clears all columns of the hour, so it is tried once per hour,
  // at column 1.
  const bool second_scan = pass_ == 1 || (mode_ == SeatMode::Count && !found && pass_ > 1);
  if (column == 1 && s_.depth_limit > 0 && second_scan) Displace(hour);
}

bool TPlaceObj::Attempt(int hour, int column) {
  TEngine& e = s_.e;
  if (!CellOk(hour, column) || !TeacherFreeAt(e, group_, hour)) return false;
  // Taken before PlaceGroup, so the rollback removes the group along with its students.
  const size_t mark = JournalMark(e);
  if (!PlaceGroup(e, hour, column, group_)) return false;
  if (SeatStudents()) return true;
  RollbackTo(e, mark, mode_);
  return false;
}

bool TPlaceObj::CellOk(int hour, int column) {
  const TEngine& e = s_.e;
  scan_on_ = true;
  if (!CellsFree(e, group_, hour, column) || !GroupHourOpen(e, group_, hour)) return false;
  if (mode_ == SeatMode::List && !LessonHourCap(e, group_, hour, s_.depth_limit)) {
    if (LessonHourCap(e, group_, hour, kUnboundedLevel)) s_.level_mattered = true;
    return false;
  }
  scan_on_ = mode_ == SeatMode::Count;
  return true;
}

// Seats those who fit directly first, and only then tries a TSeatObj for each of the others. It
// stops as soon as the target is met; if both rounds fall short, ShortAcceptance decides.
bool TPlaceObj::SeatStudents() {
  TEngine& e = s_.e;
  const size_t entry_mark = JournalMark(e);
  const CommonType* g = e.io.Groups.Find(group_);
  const LessonType* l = e.io.Lessons.Find(lesson_);
  int seated = 0;
  const int missing = g->Missing;
  if (target_ == 0) return true;
  std::vector<int>& waiting = s_.Waiting(s_.place_depth);
  waiting.clear();
  const int sx = std::clamp(l->SX, 0, IntegerType::size());
  for (int k = 1; k <= sx; ++k) {
    const int st = l->SN[k];
    // A positive PN entry means the student already sits in a group of this lesson.
    if (!IsStudentNo(st) || l->PN[st] >= 1) continue;
    if (StudentFits(e, st, group_)) {
      AddStudent(e, group_, st, mode_);
      ++seated;
      if (seated + missing == target_) return Complete(missing, entry_mark);
    } else {
      waiting.push_back(st);
    }
  }
  // Deeper objects use the lists of deeper depths, so this one stays intact while they run.
  for (const int st : waiting) {
    s_.seat_depth = 0;
    TSeatObj seat(s_);
    seat.Init(st, group_, 0, mode_);
    if (!seat.found) continue;
    ++seated;
    if (seated + missing == target_) return Complete(missing, entry_mark);
  }
  return ShortAcceptance(seated, entry_mark);
}

// Accepts fewer students than the target if the lesson is flagged for it and the lower bound is
// met. Example: target 20, list mode, level 6 gives 3, but with 2 left of the missing allowance a
// is 2. Then 18 seated is accepted and adds 2 to both counters, while 17 is rolled back.
bool TPlaceObj::ShortAcceptance(int seated, size_t entry_mark) {
  TEngine& e = s_.e;
  const LessonType* l = e.io.Lessons.Find(lesson_);
  CommonType* g = e.io.Groups.Find(group_);
  const int left = s_.missing_allowance - e.missing_used;
  const int by_level = LevelAllowance(s_.search_level, mode_, l->grc);
  const int a = std::min(by_level, left);
  const bool flag = l->PN[kShortPlacementSlot] >= 1;
  const bool low_ok = g->StCount >= e.LowBound[group_];
  if (seated < target_ - a || a < 1 || !flag || !low_ok) {
    // A deeper level gives a larger allowance unless the missing allowance caps it already.
    const bool level_grows = mode_ == SeatMode::List || l->grc <= 2;
    if (flag && low_ok && level_grows && by_level < left && left >= 1 && seated >= target_ - left) {
      s_.level_mattered = true;
    }
    RollbackTo(e, entry_mark, mode_);
    return false;
  }
  e.missing_used += target_ - seated;
  g->Missing += target_ - seated;
  return true;
}

bool TPlaceObj::Complete(int missing, size_t entry_mark) {
  TEngine& e = s_.e;
  CommonType* g = e.io.Groups.Find(group_);
  if (g->StCount >= e.LowBound[group_] || BalanceGroups()) {
    // The group is full again, so the shortage it was carrying goes back to the shared allowance.
    e.missing_used -= missing;
    g->Missing = 0;
    return true;
  }
  RollbackTo(e, entry_mark, mode_);
  return false;
}

// Lifts a group to its lower bound by moving in members of the lesson's other groups. At most 2
// may be lacking: with a bound of 10, 8 seated is tried and 7 is refused. A lesson with a single
// group has no donors and passes as it is.
bool TPlaceObj::BalanceGroups() {
  TEngine& e = s_.e;
  const LessonType* l = e.io.Lessons.Find(lesson_);
  const CommonType* g = e.io.Groups.Find(group_);
  if (l->grc == 1) return true;
  const int need = e.LowBound[group_] - g->StCount;
  if (need > 2) return false;
  const size_t mark = JournalMark(e);
  int moved = 0;
  for (int k = std::clamp(l->SX, 0, IntegerType::size()); k >= 1; --k) {
    const int st = l->SN[k];
    if (!IsStudentNo(st)) continue;
    const int g2 = l->PN[st];
    const CommonType* other = g2 != group_ ? e.io.Groups.Find(g2) : nullptr;
    // A donor must be above its own bound, so giving one student away cannot push it below.
    if (other == nullptr || other->StCount <= e.LowBound[g2]) continue;
    const size_t inner = JournalMark(e);
    RemoveStudent(e, g2, st, mode_);
    s_.seat_depth = 0;
    TSeatObj seat(s_);
    seat.Init(st, group_, g2, mode_);
    if (!seat.found) {
      // Puts the student back in the old group before the next candidate is tried.
      RollbackTo(e, inner, mode_);
    } else if (++moved == need) {
      return true;
    }
  }
  RollbackTo(e, mark, mode_);
  return false;
}

void TPlaceObj::Displace(int hour) {
  TEngine& e = s_.e;
  const size_t mark = JournalMark(e);
  std::vector<DisplacedGroup>& displaced = s_.Displaced(s_.place_depth);
  displaced.clear();
  CollectDisplaced(hour);
  // With nothing moved, a deeper attempt would face the same grid.
  if (displaced.empty()) {
    RollbackTo(e, mark, mode_);
    return;
  }
  // List mode tries the hour just cleared first, then any hour.
  bool again = mode_ == SeatMode::List ? PlaceAgain(group_, target_, hour) : false;
  if (!again) again = PlaceAgain(group_, target_, 0);
  if (!again) {
    RollbackTo(e, mark, mode_);
    return;
  }
  CommonType* g = e.io.Groups.Find(group_);
  // Pins the group so that deeper objects cannot displace it while the others look for new places;
  // every exit below must set it back to 1.
  g->Movable = 0;
  // The deeper objects use deeper lists, so this list stays as collected while they run.
  for (size_t k = displaced.size(); k-- > 0;) {
    // Each group must regain the student count it had when it was displaced.
    if (!PlaceAgain(displaced[k].group, displaced[k].count, 0)) {
      RollbackTo(e, mark, mode_);
      g->Movable = 1;
      return;
    }
  }
  g->Movable = 1;
  found = true;
}

void TPlaceObj::CollectDisplaced(int hour) {
  TEngine& e = s_.e;
  std::vector<DisplacedGroup>& displaced = s_.Displaced(s_.place_depth);
  const int columns = e.Columns();
  for (int i = 0; i < span_; ++i) {
    if (!HoursInGrid(hour + i, 1)) break;
    for (int c = 1; c <= columns; ++c) {
      const int g2 = e.io.Table.Cell[hour + i][c];
      const CommonType* other = e.io.Groups.Find(g2);
      if (other == nullptr || other->Movable == 0) continue;
      // In list mode, groups of the same lesson and teacher starting at this hour may stay beside
      // this one.
      if (mode_ == SeatMode::List && other->Lesson == lesson_ && other->Hour == hour &&
          other->Teacher == teacher_) {
        continue;
      }
      // The count is read before UnplaceGroup takes the students out.
      displaced.push_back({g2, other->StCount});
      UnplaceGroup(e, g2, mode_);
    }
  }
}

bool TPlaceObj::PlaceAgain(int group, int target, int fixed_hour) {
  TPlaceObj deeper(s_);
  deeper.Init(group, target, fixed_hour, mode_);
  return deeper.found;
}

bool RunPlaceObj(TSearch& search, int group, int target, SeatMode mode) {
  // Starting from 0 gives the object depth 1, which triggers the resets in Init.
  search.place_depth = 0;
  ++search.counters.levels_run;
  TPlaceObj obj(search);
  obj.Init(group, target, 0, mode);
  return obj.found;
}

}  // namespace tabloria
