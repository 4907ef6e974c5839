/*
 * Keeps one engine and one search for the life of the session and leads each run through the same
 * steps. BeginRun resets the search's settings, a RoomsFollow guard is set, the engine's run works
 * on the shared search, and the outcome is collected before the guard marks the rooms. Progress
 * calls go through hooks_ to whatever caller_ points at, which is how RunReporting redirects a
 * session already open. The grid queries and hand actions are passed on to engine functions.
 */
#include "app/preparation_session.h"

#include <algorithm>

#include "app/placement_report.h"
#include "app/sibling_exchange.h"
#include "common/platform.h"
#include "engine/arrangement_run.h"
#include "engine/assignments.h"
#include "engine/auto_placement.h"
#include "engine/fill_run.h"
#include "engine/hand_actions.h"
#include "engine/placement_ops.h"
#include "engine/search_state.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

// Marks the rooms again when a run ends, also when it ends by an error: the rooms must follow
// whatever placements the run left.
struct RoomsFollow {
  PreparationSession& session;
  ~RoomsFollow() { session.RebuildRooms(); }
};

}  // namespace

// Remembers the hooks in force so the destructor can put them back. Nested objects must therefore
// end in reverse order, and both session and hooks must outlive this one.
RunReporting::RunReporting(PreparationSession& session, RunHooks& hooks)
    : session_(session), previous_(session.caller_) {
  session_.caller_ = &hooks;
}

RunReporting::~RunReporting() {
  session_.caller_ = previous_;
}

// Members are built in the order of the class, so engine_ and hooks_ exist before the search that
// is given them. The hooks are filled in just afterwards, before any run can start.
PreparationSession::PreparationSession(TIOObj& io, RunHooks& hooks)
    : engine_(io), caller_(&hooks), search_(std::make_unique<TSearch>(engine_, hooks_)) {
  hooks_.pump = [this](RunProgress& run) {
    // caller_ is read at each call and not captured by value, so a change of hooks takes effect at
    // once. A hook the caller left empty is skipped.
    if (caller_->pump) caller_->pump(run);
  };
  hooks_.placed = [this](int group) {
    if (caller_->placed) caller_->placed(group);
  };
  hooks_.refill_availability = [this] { LoadTeacherAvailability(engine_); };
  Reopen();
}

// Defined here because the header only declares TSearch and ArrangeRun, and unique_ptr needs the
// complete types to delete them.
PreparationSession::~PreparationSession() = default;

PreparationSession::MemoryReturn::~MemoryReturn() {
  platform::ReturnFreeMemory();
}

void PreparationSession::Reopen() {
  PrepareWorkingTables(engine_);
  LoadTeacherAvailability(engine_);
}

void PreparationSession::BeginRun() {
  // The search object is shared by all runs, so a stop request or the literal mode of an earlier
  // run would otherwise carry over into the next.
  search_->stop_flag = 0;
  search_->literal = false;
  search_->budget = kDefaultStepBudget;
}

OtomatResult PreparationSession::Otomat(const OtomatOptions& options) {
  BeginRun();
  RoomsFollow rooms{*this};
  search_->literal = options.literal;
  // Must follow BeginRun, which sets the default budget. Literal mode wins over options.budget,
  // and 0 means no limit.
  search_->budget = options.literal ? 0 : options.budget;
  RunAll(*search_, {options.clear_first});
  // The result is built before rooms is destroyed, so the figures and reasons describe the state
  // before the rooms are marked again.
  return Outcome();
}

OtomatResult PreparationSession::PlaceGroup(int group) {
  BeginRun();
  RoomsFollow rooms{*this};
  RunOne(*search_, group);
  return Outcome();
}

bool PreparationSession::FillGroup(int group, int speed) {
  BeginRun();
  RoomsFollow rooms{*this};
  return FillRun(*search_, group, speed);
}

OtomatResult PreparationSession::Outcome() const {
  OtomatResult r;
  // Only a stop by the user counts as stopped; another value of the flag is not reported as one.
  r.stopped = search_->stop_flag == kStopPressed;
  r.figures = engine_.counters;
  r.reasons = UnplacedReasons();
  return r;
}

std::vector<UnplacedReason> PreparationSession::UnplacedReasons() const {
  return ExplainAllUnplaced(engine_, search_->out_of_budget);
}

std::string ClearTimetableQuestion(int placed) {
  return "Çizelgedeki " + std::to_string(placed) +
         " grubun yerleşimi silinecek; bu işlem geri alınamaz. Devam edilsin mi?";
}

bool ArrangeAllowed(const GroupCounts& figures) {
  return figures.unplaced == 0;
}

bool PreparationSession::CanArrange() const {
  return ArrangeAllowed(Figures());
}

ArrangeResult PreparationSession::Arrange(int depth) {
  ArrangeResult r;
  // The check below reads the engine's stored counters, so they are refreshed first in case the
  // groups changed since the last run.
  UpdateCounters(engine_);
  if (!ArrangeAllowed(engine_.counters)) {
    r.refused = true;
    return r;
  }
  BeginRun();
  RoomsFollow rooms{*this};
  BeginArrangement();
  // Taken between the opening and Start, because the run updates the same counter and the starting
  // figure would be lost.
  r.irregularity_before = search_->counters.irregularity;
  arrangement_->Start(depth);
  r.stopped = search_->stop_flag == kStopPressed;
  r.irregularity = search_->counters.irregularity;
  r.moves = search_->counters.move_count;
  return r;
}

bool PreparationSession::BeginArrangement() {
  if (!CanArrange()) return false;
  // An arrangement that is already open is used again, so several runs in one dialog share it
  // until EndArrangement.
  if (arrangement_ == nullptr) arrangement_ = std::make_unique<ArrangeRun>(*search_);
  return true;
}

void PreparationSession::EndArrangement() {
  arrangement_.reset();
}

void PreparationSession::RebuildRooms() {
  RebuildRoomAssignments(engine_);
}

std::string OtomatMessage(int unplaced) {
  if (unplaced <= 0) return "Yerleşmeyen ders kalmadı !";
  return "Yerleşmeyen  " + std::to_string(unplaced) + "  ders kaldı !";
}

std::string OtomatReport(const TIOObj& io, const OtomatResult& result) {
  std::string text = OtomatMessage(result.figures.unplaced);
  // The heading appears only when there are reasons to list; otherwise the text is the plain
  // message.
  if (!result.reasons.empty()) text += "\n\nYerleşmeme nedenleri:";
  for (const UnplacedReason& reason : result.reasons) text += "\n" + ReasonLine(io, reason);
  return text;
}

GroupCounts PreparationSession::Figures() const {
  return CountGroups(engine_.io);
}

RunSnapshot PreparationSession::Progress() const {
  // The values follow the field order of RunSnapshot; a new order there needs the same order here.
  return {search_->search_level, search_->depth_limit, search_->steps(), search_->counters};
}

void PreparationSession::ResetProgress() {
  // The step count is not reset, so the steps of a single run are the difference between two
  // snapshots.
  search_->counters = {};
  search_->search_level = 0;
  search_->depth_limit = 0;
}

std::vector<UnseatedStudent> PreparationSession::Unseated() const {
  std::vector<UnseatedStudent> out;
  const TIOObj& io = engine_.io;
  for (const LessonType& l : io.Lessons.items) {
    for (int k = 1; k <= std::clamp(l.SX, 0, IntegerType::size()); ++k) {
      const int s = l.SN[k];
      // The range test must stay first: it guards the index into PN against a bad student number
      // in the list.
      if (s < 1 || s > kMaxStudents || l.PN[s] != 0 || io.Students.Find(s) == nullptr) continue;
      out.push_back({s, l.No});
    }
  }
  return out;
}

int PreparationSession::GridRows() const {
  // One row is added for the header: 12 body rows give 13, numbered 0 to 12.
  return TableBodyRows(engine_) + 1;
}

GridPlace PreparationSession::GridRowPlace(int row) const {
  return TableRowPlace(engine_, row);
}

int PreparationSession::GridRowGroup(int row) const {
  return TableRowGroup(engine_, row);
}

TableCellLook PreparationSession::GridLook(const TableSelection& sel, int row, int column) {
  return TableGridLook(engine_, sel, row, column);
}

bool PreparationSession::SeatByHand(int student, int group) {
  // The qualifier is needed because the member hides the engine function of the same name. The
  // same holds for the forwarding methods below.
  return tabloria::SeatByHand(engine_, student, group);
}

void PreparationSession::DeleteGroup(int group) {
  tabloria::DeleteGroup(engine_, group);
}

void PreparationSession::ToggleShortPlacement(int lesson) {
  tabloria::ToggleShortPlacement(engine_, lesson);
}

void PreparationSession::DropTeacher(int group) {
  tabloria::DropTeacher(engine_, group);
}

int PreparationSession::ClearTimetable() {
  // Counted before the clearing, since afterwards the number of placed groups is lost.
  const int placed = Figures().placed;
  tabloria::ClearTimetable(engine_, true);
  return placed;
}

void PreparationSession::GroupsChanged() {
  RecountGroups(engine_);
  FitClassCount(engine_);
}

void PreparationSession::ReadAvailability() {
  LoadTeacherAvailability(engine_);
}

void PreparationSession::ForgetAvailability() {
  engine_.ResetTeacherAvailability();
}

}  // namespace tabloria
