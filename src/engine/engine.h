// TEngine: the timetable engine of one open program. It works in place on the records of the
// TIOObj it is given (which must outlive it) and adds what exists only while the program is open:
// teacher availability, the group bounds, the even-hours flag, the group counters, the switches
// and deficits of the placement operations, and the placement journal.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <cstdint>
#include <vector>

#include "data/io_obj.h"
#include "data/queries.h"
#include "engine/placement_journal.h"

namespace tabloria {

// How operations that seat students keep a group's members: list mode keeps St[1..StCount],
// count mode only StCount and the lesson's PN (the arrangement runs).
enum class SeatMode : int { List = 0, Count = 1 };

class TEngine {
 public:
  explicit TEngine(TIOObj& io);
  TEngine(const TEngine&) = delete;
  TEngine& operator=(const TEngine&) = delete;

  TIOObj& io;

  // --- working tables (rebuilt when the preparation screen opens) ---
  bool even_hours = true;
  // Set by the arrangement runs: the upper bound is then the lesson's own gr_mx.
  bool lesson_maxima = false;
  GroupCounts counters;

  // The bounds are indexed by group No and sized to the store, so every group has an entry.
  std::vector<int32_t> LowBound, HighBound;

  // 0 = the teacher may not teach in that elective hour; teachers 1..3600, hours 1..60.
  uint8_t Available(int teacher, int hour) const;
  void SetAvailable(int teacher, int hour, bool available);
  // Every teacher available in every hour.
  void ResetTeacherAvailability();

  // --- switches and counters of the placement operations ---
  bool journal_on = false;
  int group_deficit = 0;
  int student_deficit = 0;
  int missing_used = 0;
  PlacementJournal journal;
  // True while RollbackTo undoes entries.
  bool rolling_back = false;

  // Number of elective hours a group of this lesson occupies (Wl divided by PeriodUnit).
  int Span(const LessonType& l) const { return l.Wl / Unit(); }
  // PeriodUnit, read as 1 when the record holds no positive value.
  int Unit() const { return io.Table.PeriodUnit > 0 ? io.Table.PeriodUnit : 1; }
  // ClassCount and HourCount as far as the grid reaches.
  int Columns() const;
  int Hours() const;

 private:
  std::vector<uint8_t> availability_;
};

}  // namespace tabloria
