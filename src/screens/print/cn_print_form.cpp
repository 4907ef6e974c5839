/*
 * Adds a month box to the shared workbook screen and passes its text to ExportAttendance() with
 * the records, file and hooks.
 */
#include "screens/print/cn_print_form.h"

#include <QGridLayout>

#include "output/workbook_export.h"
#include "screens/kit/form_kit.h"

namespace tabloria {

TCnPrintForm::TCnPrintForm(TIOObj& io, QWidget* parent)
    : TWorkbookScreen(io, "TCnPrintForm", QString::fromUtf8("DEVAMSIZLIK ÇİZELGELERİ"), 150,
                      parent) {
  auto* grid = new QGridLayout;
  month_ = AddLabelledEdit(grid, "Ay", "Edit1", this);
  month_->setMaxLength(30);
  BindTyping(month_, Typing::Upper);
  month_->setText(QString::fromUtf8("EYLÜL"));
  Body()->addLayout(grid);
}

void TCnPrintForm::showEvent(QShowEvent* e) {
  TWorkbookScreen::showEvent(e);
  // Counted again at each showing, because groups may have been added or deleted in between.
  ShowCounter(io_.Groups.Count());
}

void TCnPrintForm::Export(const std::filesystem::path& file, const WorkbookHooks& hooks) {
  ExportAttendance(io_, S(month_->text()), file, hooks);
}

}  // namespace tabloria
