#include "output/print_jobs.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "output/output_target.h"
#include "output/print_page.h"

namespace tabloria {
namespace {

constexpr int kTitleEntry = 60;

std::string TodayText() {
  // Turkish whatever the machine's language: "16.12.2026", never "16 Dec 2026".
  return QLocale(QLocale::Turkish, QLocale::Turkey)
      .toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy"))
      .toStdString();
}

PageTarget TargetOf(QPrinter& printer) {
  return PageTarget{printer.width(), printer.height(), [&printer] { return printer.newPage(); }};
}

PrintOutcome ToPdf(const TIOObj& io, const PrintRequest& r) {
  PrintOutcome out;
  std::filesystem::path to_write;
  try {
    to_write = CheckedOutputTarget(io, r.pdf_file.toStdString());
  } catch (const OutputTargetRefused& e) {
    out.message = e.what();
    return out;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(to_write.string()));
  printer.setDocName(QStringLiteral("Tabloria"));
  // A sheet with the small border a printer cannot print on, so that the page looks printed.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&printer)) {
    out.message = "cannot write " + r.pdf_file.toStdString();
    return out;
  }
  const PageOptions options = PrintOptionsOf(io, r.double_copy);
  for (size_t i = 0; i < r.people.size(); ++i) {
    if (i > 0 && !printer.newPage()) {
      out.message = "cannot write " + r.pdf_file.toStdString();
      return out;
    }
    const PageDrawResult d = DrawProgrammePage(painter, TargetOf(printer),
                                               PrintPageOf(io, r.kind, r.people[i]), options);
    if (!d.ok) {
      out.message = "cannot write " + r.pdf_file.toStdString();
      return out;
    }
    ++out.printed;
  }
  out.ok = painter.end();
  if (!out.ok) out.message = "cannot write " + r.pdf_file.toStdString();
  return out;
}

PrintOutcome ToPrinter(const TIOObj& io, const PrintRequest& r) {
  PrintOutcome out;
  const QPrinterInfo info = r.printer_name.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                     : QPrinterInfo::printerInfo(r.printer_name);
  if (info.isNull()) {
    out.message = r.printer_name.isEmpty() ? "no printer is installed"
                                           : "no printer " + r.printer_name.toStdString();
    return out;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  const PageOptions options = PrintOptionsOf(io, r.double_copy);
  // Every page is its own job, so that one person's page can be printed again alone.
  for (int person : r.people) {
    printer.setDocName(QStringLiteral("Tabloria %1").arg(person));
    QPainter painter;
    if (!painter.begin(&printer)) {
      out.message = "the printer " + info.printerName().toStdString() + " refused the job";
      return out;
    }
    const PageDrawResult d =
        DrawProgrammePage(painter, TargetOf(printer), PrintPageOf(io, r.kind, person), options);
    if (!painter.end() || !d.ok) {
      out.message = "the printer " + info.printerName().toStdString() + " failed";
      return out;
    }
    ++out.printed;
  }
  out.ok = true;
  return out;
}

}  // namespace

PageContent PrintPageOf(const TIOObj& io, PrintKind kind, int person) {
  return MakePageContent(io, kind, person, io.Table.PeriodTime[kTitleEntry].get(), TodayText());
}

PageOptions PrintOptionsOf(const TIOObj& io, bool double_copy) {
  return PageOptions{PrintFontOf(io.Option), io.Option.LeftMargin, double_copy};
}

QStringList SystemPrinters() {
  return QPrinterInfo::availablePrinterNames();
}

PrintOutcome PrintProgrammes(const TIOObj& io, const PrintRequest& request) {
  return request.pdf_file.isEmpty() ? ToPrinter(io, request) : ToPdf(io, request);
}

}  // namespace tabloria
