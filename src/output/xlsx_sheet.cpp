#include "output/xlsx_sheet.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <system_error>

#include "common/failure_text.h"
#include "common/log.h"
#include "common/platform.h"
#include "common/platform_library.h"
#include "data/data_error.h"
#include "output/run_hooks.h"

namespace tabloria {
namespace {

// libxlsxwriter is loaded when the first workbook is written.
// clang-format off
#define TABLORIA_XLSX_FUNCTIONS(X) \
  X(workbook_new_opt) X(workbook_add_format) X(workbook_add_worksheet) X(workbook_close) \
  X(format_set_align) X(format_set_text_wrap) X(format_set_border) X(format_set_rotation) \
  X(format_set_font_size) X(format_set_font_name) X(format_set_pattern) X(format_set_fg_color) \
  X(lxw_strerror) X(worksheet_set_column) X(worksheet_set_row) X(worksheet_merge_range) \
  X(worksheet_write_string) X(worksheet_write_blank) X(worksheet_write_number) \
  X(worksheet_set_h_pagebreaks) X(worksheet_set_landscape) X(worksheet_set_margins) \
  X(worksheet_repeat_rows)
// clang-format on

TABLORIA_LIBRARY_API(XlsxApi, "libxlsxwriter.so.4", TABLORIA_XLSX_FUNCTIONS);

const XlsxApi& Xlsx() {
  static const XlsxApi api;
  return api;
}

void CheckPlace(int row, int col) {
  if (row < 1 || row > Sheet::kMaxRow || col < 1 || col > Sheet::kMaxColumn) {
    throw DataError(ErrorKind::Full, {},
                    Explain(Failure::CellOutsideSheet,
                            "satır " + std::to_string(row) + ", sütun " + std::to_string(col)));
  }
}

// Points to inches, the page setup unit of the file format; -1 keeps the default.
double Inches(const std::optional<double>& points) {
  return points ? *points / 72.0 : -1.0;
}

// One lxw_format per distinct style; libxlsxwriter owns them.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* wb) : wb_(wb) {}

  lxw_format* Get(const CellStyle& s) {
    if (s == CellStyle{}) return nullptr;
    auto it = formats_.find(s);
    if (it != formats_.end()) return it->second;
    lxw_format* f = Xlsx().workbook_add_format(wb_);
    if (s.center_h) Xlsx().format_set_align(f, LXW_ALIGN_CENTER);
    if (s.center_v) Xlsx().format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap) Xlsx().format_set_text_wrap(f);
    if (s.border) Xlsx().format_set_border(f, LXW_BORDER_THIN);
    if (s.rotation != 0) Xlsx().format_set_rotation(f, static_cast<int16_t>(s.rotation));
    if (s.font_size > 0) Xlsx().format_set_font_size(f, s.font_size);
    if (!s.font_name.empty()) Xlsx().format_set_font_name(f, s.font_name.c_str());
    if (s.fill) {
      Xlsx().format_set_pattern(f, LXW_PATTERN_SOLID);
      Xlsx().format_set_fg_color(f, *s.fill);
    }
    formats_.emplace(s, f);
    return f;
  }

 private:
  lxw_workbook* wb_;
  std::map<CellStyle, lxw_format*> formats_;
};

// The writer's own words go to the log; the user reads that the workbook was not written.
[[noreturn]] void WriterFailed(lxw_error err, const std::filesystem::path& path) {
  Log("WorkbookWriter", "Xlsx", path.string() + ": " + Xlsx().lxw_strerror(err));
  throw DataError(ErrorKind::IOError, path, Explain(Failure::WorkbookNotWritten));
}

void Check(lxw_error err, const std::filesystem::path& path) {
  if (err != LXW_NO_ERROR) WriterFailed(err, path);
}

// Rows go out in order, each row's height and format before its cells: the writer keeps only the
// row it is writing (constant memory) and refuses a cell above it.
void WriteSheet(const Sheet& sheet, lxw_worksheet* ws, FormatCache& formats,
                const std::filesystem::path& path) {
  std::vector<std::optional<lxw_format*>> made(sheet.styles().size());
  const auto format = [&](const std::optional<uint16_t>& style) -> lxw_format* {
    if (!style) return nullptr;
    std::optional<lxw_format*>& f = made[*style];
    if (!f) f = formats.Get(sheet.styles()[*style]);
    return *f;
  };
  for (const auto& [col, line] : sheet.columns()) {
    const double width = line.size.value_or(LXW_DEF_COL_WIDTH);
    Check(Xlsx().worksheet_set_column(ws, col - 1, col - 1, width, format(line.style)), path);
  }
  // A merge with no text and no format writes no cell, only the merged area.
  for (const Sheet::Area& a : sheet.merges()) {
    Check(Xlsx().worksheet_merge_range(ws, a.row1 - 1, a.col1 - 1, a.row2 - 1, a.col2 - 1, "",
                                       nullptr),
          path);
  }
  for (size_t i = 0; i < sheet.rows().size(); ++i) {
    const Sheet::Row& row = sheet.rows()[i];
    const lxw_row_t r = static_cast<lxw_row_t>(i);
    if (row.line.style || row.line.size) {
      Check(Xlsx().worksheet_set_row(ws, r, row.line.size.value_or(LXW_DEF_ROW_HEIGHT),
                                     format(row.line.style)),
            path);
    }
    for (const Sheet::Cell& cell : row.cells) {
      const lxw_col_t c = static_cast<lxw_col_t>(cell.col - 1);
      lxw_format* f = format(cell.style);
      switch (cell.kind) {
        case Sheet::Kind::Text:
          if (!sheet.texts()[cell.text].empty()) {
            Check(Xlsx().worksheet_write_string(ws, r, c, sheet.texts()[cell.text].c_str(), f),
                  path);
            break;
          }
          [[fallthrough]];
        case Sheet::Kind::Empty:
          // A blank without a format is no cell at all.
          Check(Xlsx().worksheet_write_blank(ws, r, c, f), path);
          break;
        case Sheet::Kind::Number:
          Check(Xlsx().worksheet_write_number(ws, r, c, cell.number, f), path);
          break;
      }
    }
  }
  if (!sheet.breaks().empty()) {
    std::vector<lxw_row_t> breaks;
    for (int row : sheet.breaks()) breaks.push_back(static_cast<lxw_row_t>(row - 1));
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    breaks.push_back(0);  // end mark; the library keeps at most LXW_BREAKS_MAX of them
    Check(Xlsx().worksheet_set_h_pagebreaks(ws, breaks.data()), path);
  }
  const PageSetup& p = sheet.page;
  if (p.landscape) Xlsx().worksheet_set_landscape(ws);
  Xlsx().worksheet_set_margins(ws, Inches(p.left), Inches(p.right), Inches(p.top),
                               Inches(p.bottom));
  if (p.title_first > 0) {
    Check(Xlsx().worksheet_repeat_rows(ws, p.title_first - 1, p.title_last - 1), path);
  }
}

}  // namespace

uint16_t Sheet::Intern(const CellStyle& style) {
  auto [it, added] = style_index_.try_emplace(style, static_cast<uint16_t>(styles_.size()));
  if (added) {
    if (styles_.size() > UINT16_MAX) {
      throw DataError(ErrorKind::Full, {}, Explain(Failure::WorkbookNotWritten, "biçim sayısı"));
    }
    styles_.push_back(style);
  }
  return it->second;
}

uint16_t Sheet::Edited(uint16_t style, const StyleEdit& edit, std::map<uint16_t, uint16_t>& done) {
  auto it = done.find(style);
  if (it != done.end()) return it->second;
  CellStyle changed = styles_[style];
  edit(changed);
  const uint16_t to = Intern(changed);
  done.emplace(style, to);
  return to;
}

Sheet::Row& Sheet::RowAt(int row) {
  if (static_cast<size_t>(row) > rows_.size()) rows_.resize(row);
  return rows_[row - 1];
}

Sheet::Cell& Sheet::At(int row, int col) {
  CheckPlace(row, col);
  Row& r = RowAt(row);
  auto it = std::lower_bound(r.cells.begin(), r.cells.end(), col,
                             [](const Cell& c, int col) { return c.col < col; });
  if (it != r.cells.end() && it->col == col) return *it;
  Cell cell;
  cell.col = col;
  auto c = columns_.find(col);
  if (r.line.style) {
    cell.style = *r.line.style;
  } else if (c != columns_.end() && c->second.style) {
    cell.style = *c->second.style;
  }
  return *r.cells.insert(it, cell);
}

void Sheet::Text(int row, int col, std::string_view text) {
  Cell& c = At(row, col);
  if (c.kind != Kind::Text) {
    c.text = static_cast<uint32_t>(texts_.size());
    texts_.emplace_back();
  }
  c.kind = Kind::Text;
  texts_[c.text].assign(text);
  c.number = 0;
  // A line break shows as one only in a wrapped cell; the application turns wrapping on itself
  // when a value with a line feed is put into a cell.
  if (text.find('\n') != std::string_view::npos && !styles_[c.style].wrap) {
    CellStyle wrapped = styles_[c.style];
    wrapped.wrap = true;
    c.style = Intern(wrapped);
  }
}

void Sheet::Number(int row, int col, double value) {
  Cell& c = At(row, col);
  if (c.kind == Kind::Text) texts_[c.text] = std::string();
  c.kind = Kind::Number;
  c.number = value;
}

void Sheet::Clear(int row, int col) {
  Cell& c = At(row, col);
  if (c.kind == Kind::Text) texts_[c.text] = std::string();
  c.kind = Kind::Empty;
  c.number = 0;
}

void Sheet::StyleRange(int row1, int col1, int row2, int col2, const StyleEdit& edit) {
  CheckPlace(row1, col1);
  CheckPlace(row2, col2);
  std::map<uint16_t, uint16_t> done;
  for (int r = row1; r <= row2; ++r) {
    for (int c = col1; c <= col2; ++c) {
      Cell& cell = At(r, c);
      cell.style = Edited(cell.style, edit, done);
    }
  }
}

void Sheet::StyleRow(int row, const StyleEdit& edit) {
  CheckPlace(row, 1);
  // Where the row crosses a formatted column the application keeps a cell with the column's
  // format, so that the row's change adds to it instead of replacing it.
  for (const auto& [col, line] : columns_) {
    if (line.style) At(row, col);
  }
  std::map<uint16_t, uint16_t> done;
  Row& r = RowAt(row);
  r.line.style = Edited(r.line.style.value_or(0), edit, done);
  for (Cell& cell : r.cells) cell.style = Edited(cell.style, edit, done);
}

void Sheet::StyleColumn(int col, const StyleEdit& edit) {
  CheckPlace(1, col);
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].line.style) At(static_cast<int>(i) + 1, col);
  }
  std::map<uint16_t, uint16_t> done;
  Line& line = columns_[col];
  line.style = Edited(line.style.value_or(0), edit, done);
  for (Row& r : rows_) {
    for (Cell& cell : r.cells) {
      if (cell.col == col) cell.style = Edited(cell.style, edit, done);
    }
  }
}

void Sheet::Merge(int row1, int col1, int row2, int col2) {
  CheckPlace(row1, col1);
  CheckPlace(row2, col2);
  merges_.push_back({row1, col1, row2, col2});
}

void Sheet::RowHeight(int row, double points) {
  CheckPlace(row, 1);
  RowAt(row).line.size = points;
}

void Sheet::ColumnWidth(int col, double characters) {
  CheckPlace(1, col);
  columns_[col].size = characters;
}

void Sheet::PageBreakAbove(int row) {
  CheckPlace(row, 1);
  breaks_.push_back(row);
}

void WriteWorkbook(const std::vector<Sheet>& sheets, const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".part";
  const std::string temp_name = temp.string();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = Xlsx().workbook_new_opt(temp_name.c_str(), &options);
  if (wb == nullptr)
    throw DataError(ErrorKind::IOError, path, Explain(Failure::WorkbookNotWritten));
  try {
    FormatCache formats(wb);
    for (const Sheet& s : sheets) {
      lxw_worksheet* ws = Xlsx().workbook_add_worksheet(wb, s.name().c_str());
      if (ws == nullptr) {
        throw DataError(ErrorKind::Invalid, path,
                        Explain(Failure::WorkbookNotWritten, "geçersiz sayfa adı " + s.name()));
      }
      WriteSheet(s, ws, formats, path);
    }
  } catch (...) {
    Xlsx().workbook_close(wb);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw;
  }
  const lxw_error err = Xlsx().workbook_close(wb);
  std::error_code ec;
  if (err != LXW_NO_ERROR) {
    std::filesystem::remove(temp, ec);
    WriterFailed(err, path);
  }
  try {
    platform::SetAccessBeside(temp, path, platform::FileAccess::KeepOrUsual);
  } catch (const std::filesystem::filesystem_error&) {
    // the new workbook is then as any new file: readable as the umask allows
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw DataError(ErrorKind::IOError, path,
                    Explain(Failure::CannotReplace, SystemFailureText(ec)));
  }
}

void BuildAndWrite(const std::filesystem::path& path,
                   const std::function<void(std::vector<Sheet>&)>& build) {
  std::vector<Sheet> sheets;
  try {
    build(sheets);
  } catch (const RunStopped&) {
    throw;  // the user ended the run: no half workbook in place of what was there
  } catch (const std::exception& step) {
    // The step's error is the one to report. When the half workbook cannot be written either,
    // the report must also say that no file was written: the run did not end in a workbook.
    try {
      WriteWorkbook(sheets, path);
    } catch (const std::exception& write) {
      throw WorkbookNotWritten(
          DataError(ErrorKind::IOError, {}, UserErrorText(step) + "\n" + UserErrorText(write)));
    }
    throw;
  }
  try {
    WriteWorkbook(sheets, path);
  } catch (const DataError& e) {
    throw WorkbookNotWritten(e);
  }
}

}  // namespace tabloria
