#include "output/export_outcome.h"

#include <exception>

#include "output/output_target.h"
#include "output/run_hooks.h"
#include "output/xlsx_sheet.h"

namespace tabloria {

ExportOutcome RunExport(const std::function<void()>& export_run) {
  ExportOutcome out;
  try {
    export_run();
    out.written = true;
  } catch (const RunStopped&) {
    out.stopped = true;
  } catch (const OutputTargetRefused& e) {
    out.error = e.what();
  } catch (const WorkbookNotWritten& e) {
    out.error = e.what();
  } catch (const std::exception& e) {
    out.written = true;
    out.error = e.what();
  }
  return out;
}

}  // namespace tabloria
