// The exchange with the sibling product (Velmorat) in SiblingRoot: its current program folder,
// the teacher availability read from linked programs and from its timetable, the export checks
// and the export of the finished elective timetable. Missing or damaged sibling files are
// skipped; the exchange works with what it finds.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/folders.h"
#include "engine/engine.h"

namespace tabloria {

// The lock file the sibling product holds in SiblingRoot while it runs.
inline constexpr const char* kSiblingLockFile = "velmorat.lock";

// SiblingRoot / the current sibling program's two-digit number; "01" when prog.prg is missing,
// damaged or has no current program.
std::filesystem::path FindSiblingFolder(const Folders& folders);

// True while the sibling product's lock file exists.
bool SiblingRunning(const Folders& folders);

// Resets the teacher availability, then blocks the hours in which namesake teachers teach in the
// other linked programs and, with SiblingLink on, the hours in which the sibling timetable
// occupies them. Returns the weekly hours each teacher (indexed by No, 0..3600) teaches in the
// other linked programs.
std::vector<int> LoadTeacherAvailability(TEngine& e);

// The teacher assignment screen's form: resets the availability, then blocks the sibling
// timetable's hours whatever the sibling switch says (the screen shows them in red; the switch
// decides only what the placement runs respect); linked programs are not read.
void LoadSiblingAvailability(TEngine& e);

// Sibling periods each teacher (indexed by No, 0..3600) teaches, found by exact name, leaving out
// the placements this program exported there; 0 for a teacher without namesake.
std::vector<int> SiblingTeacherHours(const TIOObj& io);

// The link dialog's double-clicks: a program joins the linked list (no duplicates, at most 20)
// or leaves it.
void LinkProgram(GlobalType& g, int prog);
void UnlinkProgram(GlobalType& g, int prog);

struct ExportVerdict {
  bool ok = false;
  std::string text;
};

struct ExportCheck {
  std::array<ExportVerdict, 6> verdicts;
  bool Ready() const;
};

ExportCheck CheckExport(const TEngine& e);

struct ExportResult {
  bool done = false;
  std::string message;  // the refusal shown to the user
};

// Writes the elective hours' lessons into lesson.prg and their placements into common.prg of the
// sibling folder (each replaced atomically). Refused while the sibling product runs or when a
// check fails.
ExportResult Export(const TEngine& e);

}  // namespace tabloria
