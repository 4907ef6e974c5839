// The print command's work, in the print helper only: opening the preview changes and saves what
// it changes on the screen; then "Tümü", "Seçim'den itibaren" row N or "Seçim" row N is printed to
// a PDF file or to the system's printer.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "cli/cli_context.h"
#include "cli/helper_commands.h"
#include "cli/print_args.h"
#include "output/output_target.h"
#include "output/print_jobs.h"
#include "output/print_session.h"
#include "output/qt_message_log.h"

namespace tabloria::cli {
namespace {

// Fonts and painting need a GUI application; without a display it draws offscreen.
std::unique_ptr<QGuiApplication> StartGui() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  RouteQtMessagesToLog();
  static int argc = 1;
  static char name[] = "tabloria-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

void Print(CliContext& ctx, const PrintArgs& a) {
  TIOObj& io = ctx.Open();
  const PrintKind kind = a.students ? PrintKind::Students : PrintKind::Teachers;
  if (!PreviewOpens(io, kind)) {
    ctx.Fail(ProgrammeRefusal(io, kind));
    return;
  }
  // Every refusal comes before the preview's opening, which rewrites option.tbr and table.tbr.
  TViewObj list;
  FillPrintList(io, kind, list);
  const PrintChoice choice = a.only   ? PrintChoice::Selection
                             : a.from ? PrintChoice::FromSelection
                                      : PrintChoice::All;
  const int row = a.only ? *a.only : a.from ? *a.from : 1;
  if (list.RowCount() == 0) {
    ctx.Fail("Liste boş: haftalık dersi olan öğretmen yok.");
    return;
  }
  if (row < 1 || row > list.RowCount()) {
    ctx.Fail(std::to_string(row) + ". satır listede yok; liste " + std::to_string(list.RowCount()) +
             " satır.");
    return;
  }

  if (!a.pdf.empty()) CheckedOutputTarget(io, a.pdf);  // refused: raised to main, exit 1
  if (const std::string refusal = ProgrammeRefusal(io, kind); !refusal.empty()) {
    ctx.Fail(refusal);  // the week map is empty: every page would be
    return;
  }

  const std::unique_ptr<QGuiApplication> gui = StartGui();
  PrintRequest request;
  request.kind = kind;
  for (int r : RowsToPrint(list.RowCount(), choice, row))
    request.people.push_back(list.RecordAt(r));
  request.double_copy = !a.single;
  request.pdf_file = QString::fromStdString(a.pdf);
  request.printer_name = QString::fromStdString(a.printer);
  if (request.pdf_file.isEmpty() && request.printer_name.isEmpty() && SystemPrinters().isEmpty()) {
    ctx.Fail("Yüklü yazıcı yok: --pdf DOSYA verin.");
    return;
  }
  ApplyPreviewOpening(io);
  const PrintOutcome out = PrintProgrammes(io, request);
  if (!out.ok) {
    ctx.Fail(out.message + " (" + std::to_string(out.printed) + " sayfa yazdırıldı)");
    return;
  }
  std::cout << out.printed << "\n";
}

const HelperWork kWork("print", [](CliContext& ctx) { Print(ctx, PrintOptions()); });

}  // namespace
}  // namespace tabloria::cli
