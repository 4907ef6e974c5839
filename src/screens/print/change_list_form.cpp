/*
 * Gives the shared workbook screen its name and title, and writes the file through
 * ExportChangeList() without using the hooks.
 */
#include "screens/print/change_list_form.h"

#include "output/workbook_changes.h"

namespace tabloria {

TChangeListForm::TChangeListForm(TIOObj& io, QWidget* parent)
    : TWorkbookScreen(io, "TChangeListForm", QString::fromUtf8("DEĞİŞİKLİK LİSTESİ"), 120, parent) {
}

void TChangeListForm::Export(const std::filesystem::path& file, const WorkbookHooks&) {
  ExportChangeList(io_, file);
}

}  // namespace tabloria
