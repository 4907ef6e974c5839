/*
 * Writes the choice sheet through the base screen's hooks, and at each showing sets the counter to
 * the number of students after the base has prepared itself.
 */
#include "screens/print/le_print_form.h"

#include "output/workbook_export.h"

namespace tabloria {

TLePrintForm::TLePrintForm(TIOObj& io, QWidget* parent)
    : TWorkbookScreen(io, "TLePrintForm", QString::fromUtf8("DERS SEÇİM ÇİZELGESİ"), 120, parent) {}

void TLePrintForm::showEvent(QShowEvent* e) {
  TWorkbookScreen::showEvent(e);
  ShowCounter(io_.Students.Count());
}

void TLePrintForm::Export(const std::filesystem::path& file, const WorkbookHooks& hooks) {
  ExportChoiceSheet(io_, file, hooks);
}

}  // namespace tabloria
