/*
 * Picks the reader for a workbook by what the file holds. The size is checked first, then the
 * first eight bytes decide between OpenXlsx and OpenXls, and a file matching neither signature is
 * refused. NumberText gives number cells one spelling, whichever reader met them.
 */
#include "output/workbook_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "common/failure_text.h"
#include "data/data_error.h"
#include "output/cell_table.h"

namespace tabloria {

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "";
  if (value == 0) return "0";  // also -0
  // With no precision given, to_chars writes the shortest digits that read back as the same
  // double, so 0.1 stays "0.1". The longest such text is under 330 characters, for the tiniest
  // values.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string();
}

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::filesystem::path& path,
                                             const ReadWindow& window) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec)
    throw DataError(ErrorKind::NotFound, path, Explain(Failure::CannotOpen, SystemFailureText(ec)));
  if (size > kMaxWorkbookFile) {
    throw DataError(ErrorKind::Corruption, path, Explain(Failure::WorkbookTooLarge));
  }
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  if (!in.read(head, sizeof head)) {
    throw DataError(ErrorKind::Corruption, path, Explain(Failure::NotWorkbook));
  }
  static constexpr unsigned char kOle[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (head[0] == 'P' && head[1] == 'K') return OpenXlsx(path, window);
  if (std::equal(head, head + 8, reinterpret_cast<const char*>(kOle))) return OpenXls(path, window);
  throw DataError(ErrorKind::Corruption, path, Explain(Failure::NotWorkbook));
}

}  // namespace tabloria
