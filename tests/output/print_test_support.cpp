/*
 * Runs poppler's command-line tools through the shell and turns what they print or write into
 * strings, numbers and images for tests to compare. The PDF readers build a command line with
 * quoted paths and pass it to CommandOutput, which hands back standard output without the exit
 * code. A failed tool therefore shows in its result alone, such as the -1 of PdfPages. The text
 * searches and the start of the GUI application need no tool.
 */
#include "print_test_support.h"

#include <QGuiApplication>
#include <cstdio>

namespace tabloria::testing {

namespace {
std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}
}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* f = popen(command.c_str(), "r");
  if (f == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  return out;
}

std::string PdfText(const std::filesystem::path& pdf, int page) {
  // Equal -f and -l limit the run to one page: 2 gives " -f 2 -l 2", while 0 adds nothing and
  // reads the whole file.
  const std::string range =
      page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return CommandOutput("pdftotext -raw -enc UTF-8" + range + " " + Quoted(pdf) + " - 2>/dev/null");
}

int PdfPages(const std::filesystem::path& pdf) {
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  const size_t at = info.find("Pages:");
  // "Pages:" has six characters, so the number is read from at + 6; stoi skips the padding before
  // it.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PdfFonts(const std::filesystem::path& pdf) {
  return CommandOutput("pdffonts " + Quoted(pdf) + " 2>/dev/null");
}

QImage PdfPageImage(const std::filesystem::path& pdf, int dpi, const std::filesystem::path& png) {
  std::filesystem::path stem = png;
  // pdftoppm appends ".png" itself, so "a/x.png" is passed as "a/x".
  stem.replace_extension();
  // Without smoothing, as the preview draws: a hairline is one pixel wide, never faded.
  CommandOutput("pdftoppm -png -singlefile -aa no -aaVector no -f 1 -l 1 -r " +
                std::to_string(dpi) + " " + Quoted(pdf) + " " + Quoted(stem) + " 2>/dev/null");
  return QImage(QString::fromStdString(stem.string() + ".png"));
}

int CountOf(const std::string& text, const std::string& needle) {
  int n = 0;
  // Advancing by one character counts overlapping matches too: "aa" occurs twice in "aaa".
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

std::string FirstOutOfOrder(const std::string& text, std::initializer_list<std::string> needles) {
  size_t from = 0;
  for (const std::string& n : needles) {
    const size_t at = text.find(n, from);
    if (at == std::string::npos) return n;
    // Searching on behind the match makes a needle listed twice need two occurrences.
    from = at + n.size();
  }
  return {};
}

void EnsureGui() {
  // Kept to the end of the process: destroying it among the static destructors would run after
  // Qt's own globals are gone.
  static QGuiApplication* app = nullptr;
  if (app != nullptr) return;
  // Qt picks its platform plugin while the application is constructed, so this must come first.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps referring to argc and argv, hence static storage.
  static int argc = 1;
  static char name[] = "print_tests";
  static char* argv[] = {name, nullptr};
  app = new QGuiApplication(argc, argv);
}

}  // namespace tabloria::testing
