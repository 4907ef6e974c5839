#include "app/exact_session.h"

#include <algorithm>

#include "app/exact_run.h"
#include "app/placement_report.h"
#include "app/sibling_exchange.h"
#include "common/platform.h"
#include "data/queries.h"
#include "engine/search_state.h"

namespace tabloria {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// The run ended before the solver: the timetable is Otomat's (or the one it started from).
ExactResult Unsolved(const TEngine& e, bool stopped) {
  ExactResult r = ExactStart(e);
  r.stopped = stopped;
  return r;
}

std::string Verdict(const ExactResult& r) {
  if (r.bound < r.placed) return kExactRuleBroken;
  if (r.bound == r.placed) return r.BestProven() ? kExactBest : kExactSeatsUnproven;
  return r.stopped ? kExactStopped : kExactUnproven;
}

// Students left without a seat in a chosen lesson, and while the group count is proven, the
// fewest any timetable with as many groups leaves.
std::string UnseatedLine(const ExactResult& r) {
  std::string line = "Yerleşmeyen öğrenci: " + std::to_string(std::max(0, r.wanted - r.seated));
  if (r.bound == r.placed) {
    line += " (en az " + std::to_string(std::max(0, r.wanted - r.seat_bound)) + ")";
  }
  return line;
}

}  // namespace

ExactResult RunExactPlacement(PreparationSession& session, const ExactOptions& options) {
  const auto deadline = ExactClock::now() + std::chrono::duration_cast<ExactClock::duration>(
                                                std::chrono::duration<double>(options.seconds));
  TEngine& e = session.engine_;
  TSearch& search = *session.search_;
  // From an empty timetable the solver may spend its whole limit before it finds a timetable;
  // Otomat's, found in moments, lets it start from there and spend the time on the proof.
  if (session.Figures().placed == 0 && session.Otomat({}).stopped) return Unsolved(e, true);
  session.ReadAvailability();
  session.BeginRun();
  ExactResult r = RunExactBeside(e, options, deadline, [&search](const GroupCounts& best) {
    ++search.counters.pumps;
    if (search.hooks.pump) {
      RunProgress progress{best, search.search_level, search.counters, search.stop_flag};
      search.hooks.pump(progress);
    }
    return search.stop_flag == kStopPressed;
  });
  // The rooms follow the timetable the run leaves, as after every run of the session.
  session.RebuildRooms();
  // The model and the solver's notes were freed: the desktop goes on with its former size.
  platform::ReturnFreeMemory();
  return r;
}

std::vector<std::string> ExactReportLines(const TIOObj& io, const ExactResult& r,
                                          const std::vector<UnplacedReason>& reasons) {
  std::vector<std::string> lines{
      "Toplam: " + std::to_string(r.total),
      "Yerleşen: " + std::to_string(r.placed) + " (en fazla " + std::to_string(r.bound) +
          " grup yerleşebilir)",
      "Kalan: " + std::to_string(r.total - r.placed),
      UnseatedLine(r),
      Verdict(r),
  };
  if (r.stopped && lines.back() != kExactStopped) lines.emplace_back(kExactStopped);
  if (r.bound == r.capacity && r.capacity < r.total) {
    const std::string n = std::to_string(r.capacity);
    lines.push_back("Çizelgede yalnızca " + n + " grupluk açık hücre var: en fazla " + n +
                    " grup yerleşebilir.");
  } else if (!r.conflict.groups.empty()) {
    std::vector<std::string> groups, teachers;
    for (int g : r.conflict.groups) groups.push_back(GroupTitle(io, g));
    for (int t : r.conflict.teachers) teachers.push_back(TeacherName(io, t));
    if (r.conflict.irreducible) {
      lines.push_back("Birlikte yerleşemeyen en küçük grup kümesi: " + Joined(groups));
      lines.push_back(kExactConflictSmallest);
    } else {
      lines.push_back("Birlikte yerleşemeyen gruplar: " + Joined(groups));
      lines.push_back(kExactConflictUntested);
    }
    if (!teachers.empty()) lines.push_back("Bu grupların öğretmenleri: " + Joined(teachers));
  }
  for (const UnplacedReason& reason : reasons) {
    if (reason.cause == UnplacedCause::GroupTooSmall) lines.push_back(ReasonLine(io, reason));
  }
  return lines;
}

}  // namespace tabloria
