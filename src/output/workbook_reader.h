// Reading worksheet 1 of a workbook that someone else wrote. Both imports see a workbook only
// through WorkbookReader: cell values as the text the spreadsheet application would give (a
// number 1234 reads "1234", 2.5 reads "2.5", a boolean "True"/"False", an empty cell "").
// Workbooks are untrusted: every size is bounded and anything damaged raises DataError naming the
// file, before the caller has changed anything.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace tabloria {

// Only cells in rows 1..max_row and columns 1..max_col are kept; the rest of the sheet is read
// (to check it) and dropped.
struct ReadWindow {
  int max_row = 65000;
  int max_col = 256;
};

// Bounds that refuse a hostile file before it costs memory.
inline constexpr size_t kMaxWorkbookFile = 64u << 20;  // bytes of the file itself
inline constexpr size_t kMaxWorkbookPart = 64u << 20;  // uncompressed bytes of one .xlsx part
inline constexpr size_t kMaxKeptCells = 4u << 20;      // cells kept inside the window

class WorkbookReader {
 public:
  virtual ~WorkbookReader() = default;
  // Text of the cell; rows and columns count from 1; "" outside the window or the sheet.
  virtual std::string Text(int row, int col) const = 0;
};

// Opens the workbook by its content (a ZIP package is read as .xlsx, an OLE2 compound file as
// .xls), whatever its name says.
std::unique_ptr<WorkbookReader> OpenWorkbook(const std::filesystem::path& path,
                                             const ReadWindow& window = {});

std::unique_ptr<WorkbookReader> OpenXlsx(const std::filesystem::path& path,
                                         const ReadWindow& window);
std::unique_ptr<WorkbookReader> OpenXls(const std::filesystem::path& path,
                                        const ReadWindow& window);

// The decimal text of a number as the application shows a cell value: no exponent, no trailing
// zeros ("1234", "2.5", "-0.125").
std::string NumberText(double value);

}  // namespace tabloria
