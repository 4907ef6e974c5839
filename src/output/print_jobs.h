// Printing programme pages: each person's page as its own job on a system printer, or all of them
// one after another in one PDF file (one page per person). A run goes page by page through the
// caller's hooks, so a window stays live and "Durdur" ends it between two pages.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "output/print_page.h"
#include "output/print_rows.h"
#include "output/run_hooks.h"

class QPrinter;

namespace tabloria {

struct PrintRequest {
  PrintKind kind = PrintKind::Students;
  std::vector<int> people;  // student or teacher numbers, in printing order
  bool double_copy = true;  // "Çift Yazdır"
  QString pdf_file;         // not empty: write this PDF instead of printing
  QString printer_name;     // a system printer; empty = the system's default printer
  // What the print dialog chose besides where to print: the sheet, the copies of each page (a
  // printer's matter: a PDF holds each page once) and the pages of the run, 1-based and both
  // included, first_page 0 for all of them. Page k is the k-th person's page.
  QPageLayout sheet = ProgrammeSheet();
  int copies = 1;
  int first_page = 0;
  int last_page = 0;
  // Pages reprinted after a change carry what changed ("Değişti: ..."), by person; a person
  // without an entry gets a plain page.
  std::map<int, std::string> change_notes;
};

struct PrintOutcome {
  bool ok = false;
  bool stopped = false;  // the stop flag ended the run; message stays empty then
  int printed = 0;       // pages kept: sent to the printer, or in the PDF (0 unless it was written)
  std::string message;   // why printing failed, when it did
};

// The page of one person as printing draws it: today's date and the stored programme title.
PageContent PrintPageOf(const TIOObj& io, PrintKind kind, int person);
// The page as the request prints it: PrintPageOf with what changed for that person, if anything.
PageContent PageOfRequest(const TIOObj& io, const PrintRequest& request, int person);
// The print font, left margin and "Çift Yazdır" of the open program's settings.
PageOptions PrintOptionsOf(const TIOObj& io, bool double_copy);

// The system's printers (CUPS here); empty when there is none.
QStringList SystemPrinters();

// Readies the printer a print dialog opens on for request: the request's sheet and copies, and
// its pages 1..people as the range to choose from.
void PrepareDialogPrinter(QPrinter& printer, const PrintRequest& request);
// Takes over what a print dialog left in its printer: the PDF file when it prints to one, else the
// printer, and in both cases the sheet, the copies and the page range.
void TakeDialogChoices(const QPrinter& printer, PrintRequest& request);
// Readies a printer for the request's jobs: its sheet and copies. A sheet whose margins the
// printer refuses keeps the printer's own margins.
void SetUpPrinter(QPrinter& printer, const PrintRequest& request);
// The people whose pages the range keeps, in printing order.
std::vector<int> PeopleInRange(const PrintRequest& request);

// Prints the pages with the open program's print settings (font, left margin, programme title).
// Needs a QGuiApplication. Before each page it pumps the hooks and ends when their stop flag is
// set; after each it shows the pages done. A PDF is written beside its name and put in place only
// when every page is in it: a stopped or failed run leaves the former file (or none). A printer
// keeps the pages already sent; a stop sends no further page. Stops at the first failing job and
// says which. Only the pages of the request's range are printed; a range past the list is refused.
// REQUIRES: io is not changed while the hooks pump.
PrintOutcome PrintProgrammes(const TIOObj& io, const PrintRequest& request,
                             const WorkbookHooks& hooks = {});

// Records the pages a run put out (the first outcome.printed people of the request's range) as
// handed out, so that later changes are told against them. The caller saves the program.
void PublishPrinted(TIOObj& io, const PrintRequest& request, const PrintOutcome& outcome);

}  // namespace tabloria
