// A worksheet built the way the automation object model builds one: values go into cells, and
// formatting is applied to cells, ranges, whole rows and whole columns in any order. Formatting a
// row or column changes its existing cells and becomes the default of cells made later (the row's
// before the column's), as in the spreadsheet application. WriteWorkbook turns the sheets into one
// .xlsx file with libxlsxwriter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_error.h"

namespace tabloria {

// Excel's standard palette colours used by the sheets (colour index → RGB).
inline constexpr uint32_t kPaletteColor8 = 0x00FFFF;   // index 8, turquoise
inline constexpr uint32_t kPaletteColor36 = 0xFFFF99;  // index 36, light yellow

struct CellStyle {
  bool center_h = false;
  bool center_v = false;
  bool wrap = false;
  bool border = false;           // thin line on every edge of the cell
  int rotation = 0;              // text angle in degrees
  double font_size = 0;          // 0 = the workbook's default
  std::string font_name;         // empty = the workbook's default
  std::optional<uint32_t> fill;  // solid RGB fill

  auto operator<=>(const CellStyle&) const = default;
};

using StyleEdit = std::function<void(CellStyle&)>;

// The edits the sheets use most.
inline void CenterBoth(CellStyle& s) {
  s.center_h = s.center_v = true;
}
inline void CenterV(CellStyle& s) {
  s.center_v = true;
}
inline void Bordered(CellStyle& s) {
  s.border = true;
}
inline StyleEdit FontSize(double size) {
  return [size](CellStyle& s) { s.font_size = size; };
}
inline StyleEdit Font(const char* name, double size) {
  return [name, size](CellStyle& s) {
    s.font_name = name;
    s.font_size = size;
  };
}

// Margins in points, as the page setup object takes them; unset keeps the application default.
struct PageSetup {
  bool landscape = false;
  std::optional<double> left, right, top, bottom;
  // First and last row repeated on every printed page (1-based); 0 = none.
  int title_first = 0, title_last = 0;
};

class Sheet {
 public:
  // The spreadsheet's limits; a row or column beyond them raises DataError(Full).
  static constexpr int kMaxRow = 1048576;
  static constexpr int kMaxColumn = 16384;

  explicit Sheet(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Rows and columns count from 1.
  void Text(int row, int col, std::string_view text);
  void Number(int row, int col, double value);
  // Sets the cell empty (keeping its formatting).
  void Clear(int row, int col);

  void StyleRange(int row1, int col1, int row2, int col2, const StyleEdit& edit);
  void StyleCell(int row, int col, const StyleEdit& edit) { StyleRange(row, col, row, col, edit); }
  void StyleRow(int row, const StyleEdit& edit);
  void StyleColumn(int col, const StyleEdit& edit);
  void Merge(int row1, int col1, int row2, int col2);
  void RowHeight(int row, double points);
  void ColumnWidth(int col, double characters);
  // A manual page break above the row.
  void PageBreakAbove(int row);

  PageSetup page;

  // What WriteWorkbook reads, row by row. A style is an index into styles() (0 = the default).
  enum class Kind : uint8_t { Empty, Text, Number };
  struct Cell {
    int col = 0;
    uint16_t style = 0;
    Kind kind = Kind::Empty;
    uint32_t text = 0;  // into texts() when Kind::Text
    double number = 0;
  };
  struct Line {
    std::optional<uint16_t> style;
    std::optional<double> size;  // row height or column width
  };
  struct Row {
    std::vector<Cell> cells;  // by column
    Line line;
  };
  struct Area {
    int row1, col1, row2, col2;
  };

  const std::vector<CellStyle>& styles() const { return styles_; }
  const std::vector<std::string>& texts() const { return texts_; }
  // Row r is rows()[r - 1]; rows past the last one used are not there.
  const std::vector<Row>& rows() const { return rows_; }
  const std::map<int, Line>& columns() const { return columns_; }
  const std::vector<Area>& merges() const { return merges_; }
  const std::vector<int>& breaks() const { return breaks_; }

 private:
  // A cell is a few bytes with its style shared: a large sheet is mostly styled blanks.
  Cell& At(int row, int col);
  Row& RowAt(int row);
  uint16_t Intern(const CellStyle& style);
  // Applies edit to a style index; `done` remembers each index's result within one call.
  uint16_t Edited(uint16_t style, const StyleEdit& edit, std::map<uint16_t, uint16_t>& done);

  std::string name_;
  std::vector<CellStyle> styles_{CellStyle{}};
  std::map<CellStyle, uint16_t> style_index_{{CellStyle{}, 0}};
  std::vector<std::string> texts_;
  std::vector<Row> rows_;
  std::map<int, Line> columns_;
  std::vector<Area> merges_;
  std::vector<int> breaks_;
};

// Raised when the workbook file could not be written: the former file, if any, is still in place.
class WorkbookNotWritten : public DataError {
 public:
  explicit WorkbookNotWritten(const DataError& cause) : DataError(cause) {}
};

// Writes the sheets, in order, as one .xlsx workbook. The file is written beside the target and
// renamed over it when complete, so a failed write leaves any former file in place. Throws
// DataError(IOError) naming the file.
void WriteWorkbook(const std::vector<Sheet>& sheets, const std::filesystem::path& path);

// Runs build and writes the sheets it made. When build fails, the sheets built so far are still
// written (as the application saved its half-built workbook) and build's error is raised again;
// a build that was stopped (RunStopped) writes nothing. A failed write raises WorkbookNotWritten:
// of a whole build with the write's error, of a half one with build's error and then the write's.
void BuildAndWrite(const std::filesystem::path& path,
                   const std::function<void(std::vector<Sheet>&)>& build);

}  // namespace tabloria
