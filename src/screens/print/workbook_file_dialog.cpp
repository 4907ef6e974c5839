/*
 * Asks for a workbook path through one shared modal helper, which the save and the open question
 * call with their own object name, mode and filters.
 */
#include "screens/print/workbook_file_dialog.h"

#include <QFileDialog>

namespace tabloria {
namespace {

QString Ask(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
            const QStringList& filters) {
  QFileDialog dialog(parent);
  dialog.setObjectName(name);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setNameFilters(filters);
  if (mode == QFileDialog::AcceptSave) {
    dialog.setDefaultSuffix("xlsx");
    // back() is the .xlsx entry of AskSaveWorkbook's list, so the preselected filter agrees with
    // the default suffix; reordering that list would break the match.
    dialog.selectNameFilter(filters.back());
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

QString AskSaveWorkbook(QWidget* parent) {
  return Ask(parent, "SaveDialog1", QFileDialog::AcceptSave,
             {"Excel 2003 (*.xls)", QString::fromUtf8("Excel 2007 ve sonrası (*.xlsx)")});
}

QString AskOpenWorkbook(QWidget* parent) {
  return Ask(parent, "OpenDialog1", QFileDialog::AcceptOpen, {"Excel (*.xls *.xlsx)"});
}

}  // namespace tabloria
