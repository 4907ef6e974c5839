// The file dialogs of the Excel screens: where an export saves its workbook and which workbook an
// import reads. Qt's own dialog (not the platform's) so that it looks the same everywhere and a
// test can answer it like any other modal dialog (object names "SaveDialog1", "OpenDialog1").
#pragma once

#include <QString>

class QWidget;

namespace tabloria {

// The workbook file to write; empty when the user cancels. A name typed without extension gets
// ".xlsx".
QString AskSaveWorkbook(QWidget* parent);

// An existing .xls or .xlsx workbook to read; empty when the user cancels.
QString AskOpenWorkbook(QWidget* parent);

}  // namespace tabloria
