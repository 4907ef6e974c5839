// What the programme page tests share: a GUI application on the offscreen platform, and PDF files
// read back with poppler's command-line tools.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>

namespace tabloria::testing {

// Output of a shell command line (stdout only); empty when it cannot run.
std::string CommandOutput(const std::string& command);

// pdftotext -raw: the texts in the order they were drawn; pages 1-based, 0 = all.
std::string PdfText(const std::filesystem::path& pdf, int page = 0);
int PdfPages(const std::filesystem::path& pdf);
// pdffonts: the fonts the file embeds.
std::string PdfFonts(const std::filesystem::path& pdf);
// pdftoppm: page 1 of the file rasterised at dpi into png (a null image when it failed).
QImage PdfPageImage(const std::filesystem::path& pdf, int dpi, const std::filesystem::path& png);

// Occurrences of needle in text.
int CountOf(const std::string& text, const std::string& needle);
// Empty when every needle occurs in text in the given order; otherwise the first one missing.
std::string FirstOutOfOrder(const std::string& text, std::initializer_list<std::string> needles);

// Creates the QGuiApplication of the test program once (offscreen unless told otherwise).
void EnsureGui();

}  // namespace tabloria::testing
