// What the two workbook targets demand of a reader: a damaged file raises DataError with a
// message, and a readable one answers every question, inside or outside its window, without
// reading past what it holds.
#pragma once

#include <string>

#include "data/data_error.h"
#include "fuzz_support.h"
#include "output/workbook_reader.h"

namespace tabloria::fuzz {

inline void ReadWorkbookFile(const std::filesystem::path& path) {
  const ReadWindow window{40, 12};
  std::unique_ptr<WorkbookReader> book;
  try {
    book = OpenWorkbook(path, window);
  } catch (const DataError& e) {
    if (std::string(e.what()).empty()) Fail("a DataError without a message");
    return;
  }
  if (!book) Fail("OpenWorkbook returned no reader");
  for (int r = -1; r <= window.max_row + 1; ++r) {
    for (int c = -1; c <= window.max_col + 1; ++c) {
      const std::string text = book->Text(r, c);
      const bool inside = r >= 1 && r <= window.max_row && c >= 1 && c <= window.max_col;
      if (!inside && !text.empty()) Fail("a cell outside the window has text");
    }
  }
  if (!book->Text(1 << 30, 1 << 30).empty()) Fail("a far cell has text");
}

}  // namespace tabloria::fuzz
