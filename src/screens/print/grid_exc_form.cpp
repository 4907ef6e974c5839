/*
 * Turns the screen's own copy of a list view into record numbers, in row order, and passes them to
 * the student list export, without the hooks.
 */
#include "screens/print/grid_exc_form.h"

#include <vector>

#include "output/workbook_export.h"

namespace tabloria {

TGridExcForm::TGridExcForm(TIOObj& io, QWidget* parent)
    : TWorkbookScreen(io, "TGridExcForm", "YAZDIR", 120, parent) {}

void TGridExcForm::Export(const std::filesystem::path& file, const WorkbookHooks&) {
  std::vector<int> students;
  students.reserve(list_.RowCount());
  for (int r = 1; r <= list_.RowCount(); ++r) students.push_back(list_.RecordAt(r));
  ExportStudentList(io_, students, file);
}

}  // namespace tabloria
