/*
 * Fills in the whole-timetable export for the workbook frame: the frame runs Export, calls
 * Exported only after a run that wrote its file without error, and then adds Caution's text to its
 * closing message.
 */
#include "screens/print/super_exc_form.h"

#include "output/print_session.h"
#include "output/programme_changes.h"
#include "output/workbook_export.h"
#include "screens/kit/save_program.h"

namespace tabloria {

TSuperExcForm::TSuperExcForm(TIOObj& io, QWidget* parent)
    : TWorkbookScreen(io, "TSuperExcForm", QString::fromUtf8("EXCEL'E AKTAR"), 120, parent) {}

void TSuperExcForm::Export(const std::filesystem::path& file, const WorkbookHooks& hooks) {
  ExportTimetable(io_, file, hooks);
}

std::string TSuperExcForm::Caution() const {
  return WeekMapHasHour(io_) ? std::string() : kMsgWeekMapEmptyExport;
}

void TSuperExcForm::Exported() {
  PublishEveryone(io_);
  SaveProgram(io_, this);
}

}  // namespace tabloria
