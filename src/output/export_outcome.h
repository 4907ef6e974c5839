// How an export run ended, told the same way by every front end: "Aktarma Tamamlandı" follows a
// written workbook, also the half one a failed step leaves; a refused target, a file that could
// not be written or a stopped run leave no new file, so it is not said then.
#pragma once

#include <functional>
#include <string>

namespace tabloria {

struct ExportOutcome {
  bool written = false;  // the workbook file is in place: say "Aktarma Tamamlandı"
  bool stopped = false;  // the stop flag ended the run
  std::string error;     // the failure to report after the message; empty on success
};

// Runs export (one of the Export functions) and sorts what it raised.
ExportOutcome RunExport(const std::function<void()>& export_run);

}  // namespace tabloria
