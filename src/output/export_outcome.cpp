/*
 * Runs an export and turns what it throws into flags and an error text for the caller.
 */
#include "output/export_outcome.h"

#include <exception>

#include "common/failure_text.h"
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
    out.error = UserErrorText(e);
  } catch (const WorkbookNotWritten& e) {
    out.error = UserErrorText(e);
  } catch (const std::exception& e) {
    // The first matching handler wins, so this general one stands last; a failure that gets here
    // counts as leaving a file.
    out.written = true;
    out.error = UserErrorText(e);
  }
  return out;
}

}  // namespace tabloria
