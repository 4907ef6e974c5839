#include "app/exact_session.h"

#include "app/placement_report.h"
#include "app/sibling_exchange.h"
#include "data/queries.h"

namespace tabloria {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

ExactResult RunExactPlacement(PreparationSession& session, const ExactOptions& options) {
  // From an empty timetable the solver may spend its whole limit before it finds a timetable;
  // Otomat's, found in moments, lets it start from there and spend the time on the proof.
  if (session.Figures().placed == 0) session.Otomat({});
  session.ReadAvailability();
  ExactResult r = RunExact(session.engine_, options);
  session.RebuildRooms();
  return r;
}

std::vector<std::string> ExactReportLines(const TIOObj& io, const ExactResult& r) {
  std::vector<std::string> lines{
      "Toplam: " + std::to_string(r.total),
      "Yerleşen: " + std::to_string(r.placed) + " (en fazla " + std::to_string(r.bound) +
          " grup yerleşebilir)",
      "Kalan: " + std::to_string(r.total - r.placed),
      r.bound == r.placed  ? kExactBest
      : r.bound < r.placed ? kExactRuleBroken
                           : kExactUnproven,
  };
  if (!r.conflict.groups.empty()) {
    std::vector<std::string> groups, teachers;
    for (int g : r.conflict.groups) groups.push_back(GroupTitle(io, g));
    for (int t : r.conflict.teachers) teachers.push_back(TeacherName(io, t));
    lines.push_back("Birlikte yerleşemeyen gruplar: " + Joined(groups));
    if (!teachers.empty()) lines.push_back("Bu grupların öğretmenleri: " + Joined(teachers));
  }
  return lines;
}

}  // namespace tabloria
