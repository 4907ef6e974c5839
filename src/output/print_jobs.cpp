/*
 * Runs a print request, either as one printer job per person or as a single PDF built in memory
 * and then written in one step. PrintProgrammes picks the way by pdf_file; both ways take their
 * people from PeopleInRange and their pages from PageOfRequest, and ask NextPage before each one.
 * The printed count is in persons, not sheets, and follows the order of that range. PublishPrinted
 * relies on this to work out who received a page, so it needs the same request the run had.
 */
#include "output/print_jobs.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <system_error>

#include "common/failure_text.h"
#include "common/platform.h"
#include "output/output_target.h"
#include "output/print_page.h"
#include "output/programme_changes.h"

namespace tabloria {
namespace {

constexpr int kTitleEntry = 60;

std::string TodayText() {
  // Turkish whatever the machine's language: "16.12.2026", never "16 Dec 2026".
  return QLocale(QLocale::Turkish, QLocale::Turkey)
      .toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy"))
      .toStdString();
}

// The lambda holds the printer by reference, so the target must not outlive it.
PageTarget TargetOf(QPrinter& printer) {
  return PageTarget{printer.width(), printer.height(), [&printer] { return printer.newPage(); }};
}

std::string CannotWrite(const PrintRequest& r) {
  return r.pdf_file.toStdString() + " yazılamadı";
}

// Whether the run may go on to its next page: window events first, then the stop flag.
bool NextPage(const WorkbookHooks& hooks, PrintOutcome& out) {
  // A click on the stop button is handled while the events are pumped, so reading the flag
  // afterwards lets it stop this page and not just the one after.
  hooks.Pump();
  out.stopped = hooks.Stopped();
  return !out.stopped;
}

// Draws every page, one after another, into a PDF held in memory; the painter ends on every
// return. Nothing reaches the disk here, so a stopped or failed run leaves no file at all.
PrintOutcome DrawPdf(const TIOObj& io, const PrintRequest& r, QByteArray& bytes,
                     const WorkbookHooks& hooks) {
  PrintOutcome out;
  // Buffer, writer and painter are declared in this order so that they are destroyed in reverse,
  // each while the device it writes to still exists.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // The PDF takes the resolution of a high-resolution printer, so its pages are laid out in units
  // as fine as those of a printed one.
  writer.setResolution(QPrinter(QPrinter::HighResolution).resolution());
  writer.setTitle(QStringLiteral("Tabloria"));
  writer.setCreator(QStringLiteral("Tabloria"));
  // The sheet keeps its small border a printer cannot print on, so that the page looks printed.
  writer.setPageLayout(r.sheet);
  QPainter painter;
  if (!painter.begin(&writer)) {
    out.message = CannotWrite(r);
    return out;
  }
  const PageTarget target{writer.width(), writer.height(), [&writer] { return writer.newPage(); }};
  const PageOptions options = PrintOptionsOf(io, r.double_copy);
  const std::vector<int> people = PeopleInRange(r);
  for (size_t i = 0; i < people.size(); ++i) {
    if (!NextPage(hooks, out)) return out;
    // A PDF writer starts with its first page open, so newPage is called only from the second
    // person on; calling it for the first would leave a blank page in front.
    const bool drawn =
        (i == 0 || writer.newPage()) &&
        DrawProgrammePage(painter, target, PageOfRequest(io, r, people[i]), options).ok;
    if (!drawn) {
      out.message = CannotWrite(r);
      return out;
    }
    ++out.printed;
    hooks.Show(out.printed);
  }
  // Ending the painter explicitly gives a result to test; left to the destructor, a failure at the
  // end would go unnoticed.
  out.ok = painter.end();
  if (!out.ok) out.message = CannotWrite(r);
  return out;
}

// The whole PDF is written beside its name, synced and renamed over it: a full disk or a failed
// write leaves the former file byte for byte (or none) and no partial file.
PrintOutcome ToPdf(const TIOObj& io, const PrintRequest& r, const WorkbookHooks& hooks) {
  std::filesystem::path target;
  try {
    target = CheckedOutputTarget(io, r.pdf_file.toStdString());
  } catch (const OutputTargetRefused& e) {
    return PrintOutcome{.message = e.what()};
  }
  QByteArray bytes;
  PrintOutcome out = DrawPdf(io, r, bytes, hooks);
  if (out.ok) {
    try {
      platform::WriteFileAtomic(target, std::string_view(bytes.constData(), bytes.size()),
                                platform::FileAccess::KeepOrUsual);
      return out;
    } catch (const std::filesystem::filesystem_error& e) {
      out.ok = false;
      out.message = CannotWrite(r) + ": " + SystemFailureText(e.code());
    }
  }
  // A stopped or failed run has put no page on disk, whatever DrawPdf counted, so PublishPrinted
  // must find 0 here.
  out.printed = 0;
  return out;
}

PrintOutcome ToPrinter(const TIOObj& io, const PrintRequest& r, const WorkbookHooks& hooks) {
  PrintOutcome out;
  const QPrinterInfo info = r.printer_name.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                     : QPrinterInfo::printerInfo(r.printer_name);
  if (info.isNull()) {
    out.message = r.printer_name.isEmpty() ? "kurulu yazıcı yok"
                                           : r.printer_name.toStdString() + " adlı yazıcı yok";
    return out;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  SetUpPrinter(printer, r);
  const PageOptions options = PrintOptionsOf(io, r.double_copy);
  const std::string name = info.printerName().toStdString();
  // Every page is its own job, so that one person's page can be printed again alone.
  for (int person : PeopleInRange(r)) {
    if (!NextPage(hooks, out)) return out;
    // The job name carries the person's number, which tells the jobs apart in the printer's queue.
    printer.setDocName(QStringLiteral("Tabloria %1").arg(person));
    QPainter painter;
    if (!painter.begin(&printer)) {
      out.message = name + " yazıcısı işi kabul etmedi";
      return out;
    }
    const PageDrawResult d =
        DrawProgrammePage(painter, TargetOf(printer), PageOfRequest(io, r, person), options);
    // end() stands first so that the job is closed even when drawing failed; with d.ok tested
    // first it would be skipped.
    if (!painter.end() || !d.ok) {
      out.message = name + " yazıcısında yazdırma başarısız oldu";
      return out;
    }
    // Counted once per person, even when the page ran over several sheets.
    ++out.printed;
    hooks.Show(out.printed);
  }
  out.ok = true;
  return out;
}

}  // namespace

PageContent PrintPageOf(const TIOObj& io, PrintKind kind, int person) {
  return MakePageContent(io, kind, person, io.Table.PeriodTime[kTitleEntry].get(), TodayText());
}

PageContent PageOfRequest(const TIOObj& io, const PrintRequest& r, int person) {
  PageContent page = PrintPageOf(io, r.kind, person);
  if (const auto it = r.change_notes.find(person); it != r.change_notes.end()) {
    page.change_note = it->second;
  }
  return page;
}

PageOptions PrintOptionsOf(const TIOObj& io, bool double_copy) {
  return PageOptions{PrintFontOf(io.Option), io.Option.LeftMargin, double_copy};
}

QStringList SystemPrinters() {
  return QPrinterInfo::availablePrinterNames();
}

void PrepareDialogPrinter(QPrinter& printer, const PrintRequest& request) {
  SetUpPrinter(printer, request);
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  // For three people the dialog offers pages 1 to 3 with "all" still selected. With nobody in the
  // list the range stays 0 to 0, Qt's value for no range.
  if (!request.people.empty()) printer.setFromTo(1, static_cast<int>(request.people.size()));
}

void TakeDialogChoices(const QPrinter& printer, PrintRequest& request) {
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    request.pdf_file = printer.outputFileName();
  } else {
    request.printer_name = printer.printerName();
  }
  request.sheet = printer.pageLayout();
  request.copies = std::max(printer.copyCount(), 1);
  const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
  request.first_page = range ? printer.fromPage() : 0;
  // A range entered backwards shrinks to its first page: from 5 to 3 gives first_page 5 and
  // last_page 5.
  request.last_page = range ? std::max(printer.toPage(), printer.fromPage()) : 0;
}

void SetUpPrinter(QPrinter& printer, const PrintRequest& request) {
  // A refused layout changes nothing in the printer, so size and orientation are then set one by
  // one.
  if (!printer.setPageLayout(request.sheet)) {
    printer.setPageSize(request.sheet.pageSize());
    printer.setPageOrientation(request.sheet.orientation());
  }
  printer.setCopyCount(std::max(request.copies, 1));
}

std::vector<int> PeopleInRange(const PrintRequest& request) {
  if (request.first_page < 1) return request.people;
  // Pages 2 to 3 of five people give first 1 and end 3, so the second and third person. Pages 4 to
  // 9 are cut to the fourth and fifth.
  const size_t first = static_cast<size_t>(request.first_page) - 1;
  const size_t end =
      std::min(request.people.size(), static_cast<size_t>(std::max(request.last_page, 0)));
  // Must come before the iterators are formed: page 7 of five people would point past the end of
  // the list.
  if (first >= end) return {};
  return {request.people.begin() + static_cast<std::ptrdiff_t>(first),
          request.people.begin() + static_cast<std::ptrdiff_t>(end)};
}

PrintOutcome PrintProgrammes(const TIOObj& io, const PrintRequest& request,
                             const WorkbookHooks& hooks) {
  // An empty result is refused only when a range was chosen, because first_page 0 stands for the
  // whole list.
  if (request.first_page > 0 && PeopleInRange(request).empty()) {
    return PrintOutcome{.message = "seçilen sayfalar listede yok"};
  }
  return request.pdf_file.isEmpty() ? ToPrinter(io, request, hooks) : ToPdf(io, request, hooks);
}

void PublishPrinted(TIOObj& io, const PrintRequest& request, const PrintOutcome& outcome) {
  std::vector<int> people = PeopleInRange(request);
  // The min keeps resize from growing the list, which would add persons numbered 0. With a range
  // starting at page 3 and two pages printed, the third and fourth person remain.
  people.resize(std::min(people.size(), static_cast<size_t>(std::max(outcome.printed, 0))));
  PublishProgrammes(io, request.kind, people);
}

}  // namespace tabloria
