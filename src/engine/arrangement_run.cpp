/*
 * Shrinks oversized groups by reseating their students. Start runs a preliminary pass that moves
 * single students out, then, for each tolerance and search level, a replacement pass that takes a
 * whole group off the grid and places it again. Both passes measure a group against its lesson's
 * gr_mx, which SetUpperSizes overwrites for every tolerance; the constructor therefore saves the
 * lesson limits and Close puts them back. Attempts are journalled so that a failed one can be
 * rolled back.
 */
#include "engine/arrangement_run.h"

#include <algorithm>
#include <cstdlib>

#include "engine/conflict_tests.h"
#include "engine/place_obj.h"
#include "engine/placement_ops.h"
#include "engine/seat_obj.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

constexpr int kPreliminaryTolerance = 20;
constexpr int kReplacementTolerance = 5;
constexpr int kEvenOutRounds = 30;

bool IsStudentNo(int s) {
  return s >= 1 && s <= kMaxStudents;
}

// The students whose seat of the lesson is the group, in SN order. Count mode keeps no St, so
// this is the only true list of a group's members.
void Members(const TEngine& e, const CommonType& g, std::vector<int>& out) {
  // Cleared before the lesson lookup, so a group without a lesson yields an empty list and not the
  // members of the previous call.
  out.clear();
  const LessonType* l = LessonOf(e, g);
  if (l == nullptr) return;
  const int sx = std::clamp(l->SX, 0, IntegerType::size());
  for (int k = 1; k <= sx; ++k) {
    const int st = l->SN[k];
    if (IsStudentNo(st) && l->PN[st] == g.No) out.push_back(st);
  }
}

// The last student of the lesson's SN who sits in the group; 0 when none does.
int LastMember(const TEngine& e, const CommonType& g) {
  const LessonType* l = LessonOf(e, g);
  if (l == nullptr) return 0;
  for (int k = std::clamp(l->SX, 0, IntegerType::size()); k >= 1; --k) {
    const int st = l->SN[k];
    if (IsStudentNo(st) && l->PN[st] == g.No) return st;
  }
  return 0;
}

int LessonMax(const TEngine& e, int lesson) {
  const LessonType* l = e.io.Lessons.Find(lesson);
  return l != nullptr ? l->gr_mx : 0;
}

}  // namespace

// Works in two walks because the quota range of a lesson must be complete before a group is
// judged. With quotas 10 and 12 the range is 10..12: a group of 11 adds nothing, while one of 14
// with quota 10 adds 4.
int TotalIrregularity(const TEngine& e) {
  // Quota range per lesson in one walk of the groups.
  std::vector<int> lo(kMaxRecords + 1, 0), hi(kMaxRecords + 1, 0);
  // Tells a lesson's first quota from later ones; without it the initial 0 in lo would win every
  // minimum.
  std::vector<char> seen(kMaxRecords + 1, 0);
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Lesson < 1 || g.Lesson > kMaxRecords) continue;
    const int l = g.Lesson;
    lo[l] = seen[l] ? std::min(lo[l], g.Quota) : g.Quota;
    hi[l] = seen[l] ? std::max(hi[l], g.Quota) : g.Quota;
    seen[l] = 1;
  }
  int total = 0;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Lesson < 1 || g.Lesson > kMaxRecords) continue;
    if (g.StCount > hi[g.Lesson] || g.StCount < lo[g.Lesson])
      total += std::abs(g.StCount - g.Quota);
  }
  return total;
}

// Rounds in whole numbers by comparing twice the remainder with the group count. With 4 groups and
// tolerance 0, SX 50 gives q 12 and remainder 2, a half, and the even 12 stays; SX 54 gives 13 and
// a half, which becomes 14. At tolerance 5, SX 50 counts as 65 and gives 16.
int UpperSize(const TEngine& e, const LessonType& lesson, int tolerance) {
  const int groups = std::max(lesson.grc, 1);
  const int n = lesson.SX + tolerance * (groups - 1);
  int q = n / groups;
  const int twice_rest = 2 * (n % groups);
  if (twice_rest > groups || (twice_rest == groups && q % 2 != 0)) ++q;
  return std::max(q, LessonQuotaMax(e, lesson.No));
}

void SetUpperSizes(TEngine& e, int tolerance) {
  for (const CommonType& g : e.io.Groups.items) {
    if (LessonType* l = e.io.Lessons.Find(g.Lesson)) l->gr_mx = UpperSize(e, *l, tolerance);
  }
}

// Tries the members from last to first, working on the list copied into s.members because
// RemoveStudent changes the seats it was read from. One budget covers all the tries of a call.
bool MoveOneOut(TSearch& s, int group) {
  TEngine& e = s.e;
  const CommonType* g = e.io.Groups.Find(group);
  if (g == nullptr || g->Placed == 0) return false;
  Members(e, *g, s.members);
  s.BeginBudget();
  for (size_t k = s.members.size(); k-- > 0 && !s.budget_spent;) {
    const int st = s.members[k];
    // The mark limits the rollback to this one try, so moves journalled earlier by the caller
    // survive a failure.
    const size_t mark = JournalMark(e);
    RemoveStudent(e, group, st, SeatMode::Count);
    s.seat_depth = 0;
    TSeatObj seat(s);
    seat.Init(st, group, 0, SeatMode::Count);
    // A seat found after the budget ran out counts as a failure and is undone below.
    if (seat.found && !s.budget_spent) return true;
    RollbackTo(e, mark, SeatMode::Count);
  }
  s.budget_spent = false;
  return false;
}

void EvenOutParallel(TSearch& s) {
  TEngine& e = s.e;
  const int columns = e.Columns();
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Placed == 0 || g.Hour < 1 || g.Hour > kMaxHours) continue;
    for (int round = 0; round < kEvenOutRounds; ++round) {
      for (int c = 1; c <= columns; ++c) {
        const CommonType* g2 = e.io.Groups.Find(e.io.Table.Cell[g.Hour][c]);
        // The other group must be smaller by at least 2: 12 and 10 become 11 and 11, but 11 and 10
        // stay, since a move would only swap their sizes. Lesson and starting hour must match, so
        // the student's hours do not change and no seat search is needed.
        if (g2 == nullptr || g2->No == g.No || g2->Lesson != g.Lesson || g2->Hour != g.Hour ||
            g2->StCount + 1 >= g.StCount) {
          continue;
        }
        const int st = LastMember(e, g);
        if (st != 0) {
          RemoveStudent(e, g.No, st, SeatMode::Count);
          AddStudent(e, g2->No, st, SeatMode::Count);
        }
        // One student at most leaves per round; the next round scans the columns again with the
        // new sizes.
        break;
      }
    }
  }
}

ArrangeRun::ArrangeRun(TSearch& search) : s_(search) {
  TEngine& e = s_.e;
  s_.counters.tolerance = 0;
  s_.pass_value = 5;
  s_.missing_allowance = 0;
  e.missing_used = 0;
  e.lesson_maxima = true;
  e.journal_on = true;
  s_.counters.irregularity = TotalIrregularity(e);
  s_.counters.move_count = 0;
  saved_.reserve(e.io.Lessons.items.size());
  // Must happen before the first SetUpperSizes, which overwrites gr_mx.
  for (const LessonType& l : e.io.Lessons.items) saved_.push_back({l.No, l.gr_mx, l.gr_mn});
}

ArrangeRun::~ArrangeRun() {
  Close();
}

void ArrangeRun::Close() {
  if (closed_) return;
  closed_ = true;
  for (const SavedLimits& v : saved_) {
    // Limits are matched by lesson No, and a lesson that can no longer be found is skipped.
    if (LessonType* l = s_.e.io.Lessons.Find(v.lesson)) {
      l->gr_mx = v.gr_mx;
      l->gr_mn = v.gr_mn;
    }
  }
}

int ArrangeRun::Levels(int depth) {
  // Depth 3 gives 2 * 2 + 5 = 9; a depth outside 1..5 is clamped, so 0 gives 5 levels and 9 gives
  // 13.
  return 2 * (std::clamp(depth, 1, 5) - 1) + 5;
}

void ArrangeRun::Start(int depth) {
  TEngine& e = s_.e;
  struct EvenOutAtEnd {
    TSearch& s;
    ~EvenOutAtEnd() { EvenOutParallel(s); }
  };
  {
    // The destructor evens out parallel groups however this block is left, by a stop or an
    // exception too. The block closes before the final TotalIrregularity, so that figure includes
    // those moves.
    EvenOutAtEnd at_end{s_};
    PreliminaryPass();
    s_.pass_value = 5;
    s_.counters.irregularity = TotalIrregularity(e);
    // Clearing the flag lets the replacement passes begin even when a stop ended the preliminary
    // pass.
    s_.stop_flag = 0;
    for (int t = kReplacementTolerance; t >= 0 && s_.stop_flag == 0; --t) {
      s_.counters.tolerance = t;
      SetUpperSizes(e, t);
      for (int level = 1; level <= Levels(depth) && s_.stop_flag == 0; ++level) {
        s_.search_level = level;
        s_.Pump();
        ReplacementPass(t);
      }
    }
  }
  s_.counters.irregularity = TotalIrregularity(e);
  UpdateCounters(e);
}

void ArrangeRun::PreliminaryPass() {
  TEngine& e = s_.e;
  // The journal is begun once for the whole pass; MoveOneOut rolls back only to its own marks.
  BeginJournal(e);
  for (int t = kPreliminaryTolerance; t >= 0 && s_.stop_flag == 0; --t) {
    SetUpperSizes(e, t);
    ComputeBounds(e, true);
    for (const CommonType& g : e.io.Groups.items) {
      // With t 20 and gr_mx 30, a group of 51 is over by 21 and loses a student, while one of 50
      // is left alone until a lower tolerance.
      while (g.StCount - LessonMax(e, g.Lesson) > t) {
        if (!MoveOneOut(s_, g.No)) break;
      }
    }
  }
}

void ArrangeRun::ReplacementPass(int tolerance) {
  TEngine& e = s_.e;
  ComputeBounds(e, true);
  for (const CommonType& g : e.io.Groups.items) {
    while (g.StCount - LessonMax(e, g.Lesson) > tolerance) {
      s_.Pump();
      // Tested before UnplaceGroup, so a stop seen here leaves the group where it stands.
      if (s_.stop_flag > 0) return;
      const int before = g.StCount;
      // Starting an empty journal for each attempt makes the rollback to 0 undo exactly this
      // attempt, including the unplacing.
      BeginJournal(e);
      UnplaceGroup(e, g.No, SeatMode::Count);
      s_.search_level = std::max(s_.search_level, 1);
      s_.BeginBudget();
      const bool found = RunPlaceObj(s_, g.No, before, SeatMode::Count);
      const bool cut = s_.budget_spent;
      s_.budget_spent = false;
      // A placement found with the budget spent is discarded like a failed one, and the group
      // returns to its old place.
      if (!found || cut) {
        RollbackTo(e, 0, SeatMode::Count);
        break;
      }
      ++s_.counters.move_count;
      s_.counters.irregularity = TotalIrregularity(e);
      EvenOutParallel(s_);
      // A re-placement that left the group as big as it was would repeat forever.
      if (g.StCount >= before) break;
    }
  }
}

}  // namespace tabloria
