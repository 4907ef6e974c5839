// Printing programme pages: each person's page as its own job on a system printer, or all of them
// one after another in one PDF file (one page per person). A run goes page by page through the
// caller's hooks, so a window stays live and "Durdur" ends it between two pages.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "output/print_page.h"
#include "output/print_rows.h"
#include "output/run_hooks.h"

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
  bool stopped = false;  // the stop flag ended the run; message stays empty then
  int printed = 0;       // pages kept: sent to the printer, or in the PDF (0 unless it was written)
  std::string message;   // why printing failed, when it did
};

// The page of one person as printing draws it: today's date and the stored programme title.
PageContent PrintPageOf(const TIOObj& io, PrintKind kind, int person);
// The print font, left margin and "Çift Yazdır" of the open program's settings.
PageOptions PrintOptionsOf(const TIOObj& io, bool double_copy);

// The system's printers (CUPS here); empty when there is none.
QStringList SystemPrinters();

// Prints the pages with the open program's print settings (font, left margin, programme title).
// Needs a QGuiApplication. Before each page it pumps the hooks and ends when their stop flag is
// set; after each it shows the pages done. A PDF is written beside its name and put in place only
// when every page is in it: a stopped or failed run leaves the former file (or none). A printer
// keeps the pages already sent; a stop sends no further page. Stops at the first failing job and
// says which.
// REQUIRES: io is not changed while the hooks pump.
PrintOutcome PrintProgrammes(const TIOObj& io, const PrintRequest& request,
                             const WorkbookHooks& hooks = {});

}  // namespace tabloria
