// Worksheet 1 of a BIFF (.xls) workbook through libfreexl.
#include <freexl.h>

#include <algorithm>

#include "output/cell_table.h"

namespace tabloria {
namespace {

class XlsHandle {
 public:
  explicit XlsHandle(const std::filesystem::path& path) {
    const int rc = freexl_open(path.string().c_str(), &handle_);
    if (rc != FREEXL_OK) {
      handle_ = nullptr;
      throw DataError(ErrorKind::Corruption, path,
                      "cannot read the .xls workbook (libfreexl error " + std::to_string(rc) + ")");
    }
  }
  ~XlsHandle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  XlsHandle(const XlsHandle&) = delete;
  XlsHandle& operator=(const XlsHandle&) = delete;
  const void* get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(const std::filesystem::path& path,
                                        const ReadWindow& window) {
  XlsHandle xls(path);
  auto table = std::make_unique<CellTable>(path, window);
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.get(), &rows, &cols) != FREEXL_OK) {
    throw DataError(ErrorKind::Corruption, path, "the .xls workbook has no readable worksheet");
  }
  const unsigned int last_row = std::min<unsigned int>(rows, window.max_row);
  const unsigned short last_col = std::min<unsigned int>(cols, window.max_col);
  for (unsigned int r = 0; r < last_row; ++r) {
    for (unsigned short c = 0; c < last_col; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(xls.get(), r, c, &v) != FREEXL_OK) {
        throw DataError(ErrorKind::Corruption, path,
                        "cannot read cell " + std::to_string(r + 1) + "," + std::to_string(c + 1));
      }
      std::string text;
      switch (v.type) {
        case FREEXL_CELL_INT:
          text = std::to_string(v.value.int_value);
          break;
        case FREEXL_CELL_DOUBLE:
          text = NumberText(v.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          if (v.value.text_value != nullptr) text = v.value.text_value;
          break;
        default:
          break;
      }
      table->Put(r + 1, c + 1, std::move(text));
    }
  }
  return table;
}

}  // namespace tabloria
