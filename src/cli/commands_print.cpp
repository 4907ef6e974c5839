// print: the print preview's "Yazdır" without the window. The options are read here; the work
// (print_work.cpp) needs QtGui and is done by the print helper (see helper_commands.h).
#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/helper_commands.h"
#include "cli/number_options.h"
#include "cli/print_args.h"

namespace tabloria::cli {

PrintArgs& PrintOptions() {
  static PrintArgs a;
  return a;
}

namespace {

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  PrintArgs& a = PrintOptions();
  auto* print = app.add_subcommand(
      "print",
      "program sayfalarını baskı önizlemesindeki gibi yazdırır: hepsini ya da seçilen satırları");
  auto* who = print->add_option_group("Kimin programı");
  who->add_flag("--students", a.students, "öğrenci programları");
  who->add_flag("--teachers", a.teachers, "öğretmen programları (haftalık dersi olan öğretmenler)");
  who->require_option(1);
  // Rows are checked against the list later; here only that they are plain numbers.
  auto* from = print
                   ->add_option("--from", a.from,
                                "listenin bu satırından sonuna kadar yazdırır (Seçim'den itibaren)")
                   ->check(DecimalRange(0, 99999999));
  auto* only = print->add_option("--only", a.only, "yalnızca listenin bu satırını yazdırır (Seçim)")
                   ->check(DecimalRange(0, 99999999));
  from->excludes(only);
  auto* changed = print->add_flag(
      "--changed", a.changed,
      "yalnızca programı son dağıtımdan beri değişenleri, neyin değiştiğiyle birlikte yazdırır");
  changed->excludes(from);
  changed->excludes(only);
  auto* pdf =
      print->add_option("--pdf", a.pdf, "sayfaları bu PDF dosyasına yazar, kişi başına bir sayfa");
  print
      ->add_option("--printer", a.printer,
                   "bu sistem yazıcısında yazdırır (verilmezse varsayılan yazıcıda)")
      ->excludes(pdf);
  print->add_flag("--single", a.single, "her kâğıda tek kopya (\"Çift Yazdır\" kapalı)");
  DoneByHelper(*print, "tabloria-cli-print", ctx);
});

}  // namespace
}  // namespace tabloria::cli
