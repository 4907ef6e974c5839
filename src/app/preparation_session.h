// PreparationSession: the timetable preparation workflow that the preparation screen and
// tabloria-cli both call, so that neither holds a rule of its own: the working tables and the
// teacher availability of the open program, "Otomat", "Düzenle" with its refusal while groups are
// unplaced, and what they report ("Toplam" / "Yerleşen" / "Kalan", the unseated students, why each
// unplaced group stayed so). The caller owns the program and the hooks (pump, stop flag, progress);
// the session owns the engine and the search, and lives as long as the screen or the command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "data/queries.h"
#include "engine/engine.h"
#include "engine/run_hooks.h"
#include "engine/table_cell_look.h"
#include "engine/unplaced_reasons.h"

namespace tabloria {

struct ExactOptions;
struct ExactResult;

// What "Düzenle" says when the group sizes are already even: it has nothing to move.
inline constexpr const char* kArrangeNothingToEven =
    "Düzeltilecek düzensizlik yok: grupların mevcutları zaten dengeli.";

// The refusal of "Düzenle" while a group is unplaced.
inline constexpr const char* kArrangeRefusal =
    "Yerleşmeyen grup var: önce bütün grupları yerleştirin.";

struct OtomatOptions {
  bool clear_first = false;             // the settings check box "Temizle"
  int64_t budget = kDefaultStepBudget;  // search steps per group's deepening; 0 or less = none
  bool literal = false;                 // every level of every group and no budget
};

struct OtomatResult {
  bool stopped = false;  // "Durdur" (or Ctrl-C) ended the run; what was placed stays
  GroupCounts figures;   // "Toplam", "Yerleşen", "Kalan"
  std::vector<UnplacedReason> reasons;
};

struct ArrangeResult {
  bool refused = false;  // a group is unplaced; nothing ran
  bool stopped = false;
  int irregularity_before = 0;  // "Toplam Düzensizlik" when the run opened
  int irregularity = 0;
  int moves = 0;  // "Taşıma Adedi"
};

struct UnseatedStudent {
  int student = 0;
  int lesson = 0;
};

// The message after "Otomat": how many groups stayed unplaced.
std::string OtomatMessage(int unplaced);
// The message with, below it, why each unplaced group stayed so (the lines tabloria-cli prints).
std::string OtomatReport(const TIOObj& io, const OtomatResult& result);

// The question "Temizle" asks before it takes every placed group out of the timetable.
std::string ClearTimetableQuestion(int placed);

// "Düzenle" evens out a whole timetable only: it may run when no group is unplaced.
bool ArrangeAllowed(const GroupCounts& figures);

// What a front end shows of the last or running search beside its own clock.
struct RunSnapshot {
  int search_level = 0;  // "Arama Düzeyi"
  int depth_limit = 0;   // the levels of the run dialogs
  int64_t steps = 0;     // search steps since the session opened
  RunCounters counters;
};

class ArrangeRun;
class PreparationSession;
class TSearch;

// While it lives, the session's runs report to other hooks (a run dialog's own "Durdur" and
// counters) instead of the ones the session was opened with.
class RunReporting {
 public:
  RunReporting(PreparationSession& session, RunHooks& hooks);
  ~RunReporting();
  RunReporting(const RunReporting&) = delete;
  RunReporting& operator=(const RunReporting&) = delete;

 private:
  PreparationSession& session_;
  RunHooks* previous_;
};

class PreparationSession {
 public:
  // Opens the session as the preparation screen opens: working tables rebuilt and the teacher
  // availability read from linked programs and the sibling product.
  PreparationSession(TIOObj& io, RunHooks& hooks);
  ~PreparationSession();
  PreparationSession(const PreparationSession&) = delete;
  PreparationSession& operator=(const PreparationSession&) = delete;

  // The opening sequence again (the screen re-opens after its settings dialog).
  void Reopen();

  // --- the runs. Each starts with a cleared stop request, reports through the hooks in force,
  // keeps what it placed when it is stopped, and marks the rooms of the placed groups again when
  // it ends, so that every front end leaves the same timetable behind.

  // "Otomat": every unplaced group, last of the group list first, level by level.
  OtomatResult Otomat(const OtomatOptions& options);

  // "YERLEŞTİR": levels 1..20 for the one group while it is unplaced, on the default budget.
  OtomatResult PlaceGroup(int group);

  // "UYGUNLARI YERLEŞTİR" with the radio item speed 1..4: the unplaced group with as many of its
  // lesson's students as can be found; true when it was placed.
  bool FillGroup(int group, int speed);

  // "Düzenle" with the radio item depth 1..5; refused unless ArrangeAllowed. The lessons' upper
  // sizes follow the arrangement until EndArrangement (the dialog's showing), which gives every
  // lesson its own limits back; the placements and seats it changed stay.
  ArrangeResult Arrange(int depth);
  // The arrangement's opening (its counters show the total irregularity) without a run yet;
  // false, and nothing changes, when it is not allowed.
  bool BeginArrangement();
  void EndArrangement();
  bool CanArrange() const;

  // The rooms of the placed groups marked again (what the room assignment screen does when it
  // opens); every run ends with it.
  void RebuildRooms();

  GroupCounts Figures() const;
  RunSnapshot Progress() const;
  // The counters start again from zero (a run dialog's new showing).
  void ResetProgress();
  // The students of each lesson (lesson list order, then the lesson's SN order) without a seat.
  std::vector<UnseatedStudent> Unseated() const;
  // Why each unplaced group stays out, as a run's result says it.
  std::vector<UnplacedReason> UnplacedReasons() const;

  // --- the grid of the preparation screen, row 0 being its header.
  int GridRows() const;
  GridPlace GridRowPlace(int row) const;
  int GridRowGroup(int row) const;
  TableCellLook GridLook(const TableSelection& sel, int row, int column);

  // --- what the user does by hand on the preparation screen.
  bool SeatByHand(int student, int group);
  void DeleteGroup(int group);
  void ToggleShortPlacement(int lesson);
  void DropTeacher(int group);
  // Takes every group out of the timetable; returns how many were placed.
  int ClearTimetable();
  // The group list changed (a split, a deletion): the working counts follow it.
  void GroupsChanged();
  // The teacher availability of the linked programs and the sibling product, read again or
  // forgotten (before the links change).
  void ReadAvailability();
  void ForgetAvailability();

 private:
  friend class RunReporting;
  // Tests look at the working tables behind the session.
  friend struct SessionProbe;
  friend ExactResult RunExactPlacement(PreparationSession& session, const ExactOptions& options);

  // Every run begins here: a cleared stop request and the default budget.
  void BeginRun();
  // The figures and reasons after a run.
  OtomatResult Outcome() const;

  // Declared first, so destroyed last: once the tables below are freed, their memory goes back
  // to the system (a large search leaves hundreds of megabytes behind in the allocator).
  struct MemoryReturn {
    ~MemoryReturn();
  } memory_return_;
  TEngine engine_;
  RunHooks* caller_;
  // Forwards to the caller's hooks and adds the availability refill, which lives in this layer.
  RunHooks hooks_;
  std::unique_ptr<TSearch> search_;
  std::unique_ptr<ArrangeRun> arrangement_;
};

}  // namespace tabloria
