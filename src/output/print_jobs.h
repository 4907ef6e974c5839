// Printing programme pages: each person's page as its own job on a system printer, or all of them
// one after another in one PDF file (one page per person).
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "output/print_page.h"
#include "output/print_rows.h"

namespace tabloria {

struct PrintRequest {
  PrintKind kind = PrintKind::Students;
  std::vector<int> people;  // student or teacher numbers, in printing order
  bool double_copy = true;  // "Çift Yazdır"
  QString pdf_file;         // not empty: write this PDF instead of printing
  QString printer_name;     // a system printer; empty = the system's default printer
};

struct PrintOutcome {
  bool ok = false;
  int printed = 0;      // people whose page was printed completely
  std::string message;  // why printing stopped, when it did
};

// The page of one person as printing draws it: today's date and the stored programme title.
PageContent PrintPageOf(const TIOObj& io, PrintKind kind, int person);
// The print font, left margin and "Çift Yazdır" of the open program's settings.
PageOptions PrintOptionsOf(const TIOObj& io, bool double_copy);

// The system's printers (CUPS here); empty when there is none.
QStringList SystemPrinters();

// Prints the pages with the open program's print settings (font, left margin, programme title).
// Needs a QGuiApplication. Stops at the first failing job and says which.
PrintOutcome PrintProgrammes(const TIOObj& io, const PrintRequest& request);

}  // namespace tabloria
