// PreparationSession: the timetable preparation workflow that the preparation screen and
// tabloria-cli both call, so that neither holds a rule of its own: the working tables and the
// teacher availability of the open program, "Otomat", "Düzenle" with its refusal while groups are
// unplaced, and what they report ("Toplam" / "Yerleşen" / "Kalan", the unseated students, why each
// unplaced group stayed so). The caller owns the program and the hooks (pump, stop flag, progress);
// the session owns the engine and the search, and lives as long as the screen or the command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "data/queries.h"
#include "engine/engine.h"
#include "engine/run_hooks.h"
#include "engine/search_state.h"
#include "engine/unplaced_reasons.h"

namespace tabloria {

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

class PreparationSession {
 public:
  // Opens the session as the preparation screen opens: working tables rebuilt and the teacher
  // availability read from linked programs and the sibling product.
  PreparationSession(TIOObj& io, RunHooks& hooks);
  PreparationSession(const PreparationSession&) = delete;
  PreparationSession& operator=(const PreparationSession&) = delete;

  // The opening sequence again (the screen re-opens after its settings dialog).
  void Reopen();

  // "Otomat": every unplaced group, last of the group list first, level by level.
  OtomatResult Otomat(const OtomatOptions& options);

  // "YERLEŞTİR": levels 1..20 for the one group while it is unplaced, on the default budget.
  OtomatResult PlaceGroup(int group);

  // "UYGUNLARI YERLEŞTİR" with the radio item speed 1..4: the unplaced group with as many of its
  // lesson's students as can be found; true when it was placed.
  bool FillGroup(int group, int speed);

  // "Düzenle" with the radio item depth 1..5; refused while a group is unplaced.
  ArrangeResult Arrange(int depth);

  // The rooms of the placed groups marked again after a run moved groups (what the room
  // assignment screen does when it opens).
  void RebuildRooms();

  GroupCounts Figures() const;
  // The students of each lesson (lesson list order, then the lesson's SN order) without a seat.
  std::vector<UnseatedStudent> Unseated() const;

  TEngine& engine() { return engine_; }
  TSearch& search() { return search_; }

 private:
  void UseDefaultBudget();
  // The figures and reasons after a run.
  OtomatResult Outcome() const;

  TEngine engine_;
  RunHooks& caller_;
  // Forwards to the caller's hooks and adds the availability refill, which lives in this layer.
  RunHooks hooks_;
  TSearch search_;
};

}  // namespace tabloria
