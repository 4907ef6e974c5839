// The kept cells of a read worksheet, shared by the .xlsx and .xls readers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "common/plain_text.h"
#include "data/data_error.h"
#include "output/workbook_reader.h"

namespace tabloria {

class CellTable : public WorkbookReader {
 public:
  CellTable(std::filesystem::path path, const ReadWindow& window)
      : path_(std::move(path)), window_(window) {}

  bool InWindow(long long row, long long col) const {
    return row >= 1 && col >= 1 && row <= window_.max_row && col <= window_.max_col;
  }

  // Keeps the text of a cell inside the window without its control characters (a workbook is
  // someone else's file; its names reach the data files and the terminal); empty texts are not
  // kept.
  void Put(long long row, long long col, std::string text) {
    if (!InWindow(row, col) || text.empty()) return;
    if (HasControlChars(text)) text = DropControlChars(text);
    if (text.empty()) return;
    if (cells_.size() >= kMaxKeptCells) {
      throw DataError(ErrorKind::Corruption, path_, "the worksheet holds too many cells");
    }
    cells_[Key(row, col)] = std::move(text);
  }

  std::string Text(int row, int col) const override {
    if (!InWindow(row, col)) return {};
    auto it = cells_.find(Key(row, col));
    return it != cells_.end() ? it->second : std::string();
  }

 private:
  static uint64_t Key(long long row, long long col) {
    return (static_cast<uint64_t>(row) << 20) | static_cast<uint64_t>(col);
  }

  std::filesystem::path path_;
  ReadWindow window_;
  std::unordered_map<uint64_t, std::string> cells_;
};

}  // namespace tabloria
