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
#include "output/programme_changes.h"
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

// The people of a whole or partial run from the preview's list: refused (false) when the list or
// the row is not there.
bool PeopleFromList(CliContext& ctx, const TIOObj& io, const PrintArgs& a, PrintRequest& request) {
  TViewObj list;
  FillPrintList(io, request.kind, list);
  const PrintChoice choice = a.only   ? PrintChoice::Selection
                             : a.from ? PrintChoice::FromSelection
                                      : PrintChoice::All;
  const int row = a.only ? *a.only : a.from ? *a.from : 1;
  if (list.RowCount() == 0) {
    ctx.Fail("Liste boş: haftalık dersi olan öğretmen yok.");
    return false;
  }
  if (row < 1 || row > list.RowCount()) {
    ctx.Fail(std::to_string(row) + ". satır listede yok; liste " + std::to_string(list.RowCount()) +
             " satır.");
    return false;
  }
  for (int r : RowsToPrint(list.RowCount(), choice, row)) {
    request.people.push_back(list.RecordAt(r));
  }
  return true;
}

void Print(CliContext& ctx, const PrintArgs& a) {
  TIOObj& io = ctx.Open();
  PrintRequest request;
  request.kind = a.students ? PrintKind::Students : PrintKind::Teachers;
  if (!PreviewOpens(io, request.kind)) {
    ctx.Fail(ProgrammeRefusal(io, request.kind));
    return;
  }
  // Every refusal comes before the preview's opening, which rewrites option.tbr and table.tbr.
  if (a.changed) {
    if (!io.Published.AnyOf(request.kind)) {
      ctx.Fail(kMsgNothingPublished);
      return;
    }
    ChangedPages pages = PagesToReprint(io, request.kind);
    if (pages.people.empty()) {
      std::cout << kMsgNoChanges << "\n";
      return;
    }
    request.people = std::move(pages.people);
    request.change_notes = std::move(pages.notes);
  } else if (!PeopleFromList(ctx, io, a, request)) {
    return;
  }

  if (!a.pdf.empty()) CheckedOutputTarget(io, a.pdf);  // refused: raised to main, exit 1
  if (const std::string refusal = ProgrammeRefusal(io, request.kind); !refusal.empty()) {
    ctx.Fail(refusal);  // the week map is empty: every page would be
    return;
  }

  const std::unique_ptr<QGuiApplication> gui = StartGui();
  request.double_copy = !a.single;
  request.pdf_file = QString::fromStdString(a.pdf);
  request.printer_name = QString::fromStdString(a.printer);
  if (request.pdf_file.isEmpty() && request.printer_name.isEmpty() && SystemPrinters().isEmpty()) {
    ctx.Fail("Yüklü yazıcı yok: --pdf DOSYA verin.");
    return;
  }
  ApplyPreviewOpening(io);
  const PrintOutcome out = PrintProgrammes(io, request);
  // The pages that went out are what these people now hold, also when a later page failed.
  if (out.printed > 0) {
    PublishPrinted(io, request, out);
    ctx.Save();
  }
  if (!out.ok) {
    ctx.Fail(out.message + " (" + std::to_string(out.printed) + " sayfa yazdırıldı)");
    return;
  }
  std::cout << out.printed << "\n";
}

const HelperWork kWork("print", [](CliContext& ctx) { Print(ctx, PrintOptions()); });

}  // namespace
}  // namespace tabloria::cli
