// Worksheet 1 of a BIFF (.xls) workbook through libfreexl.
#include <freexl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

#include "common/failure_text.h"
#include "common/platform_child.h"
#include "output/cell_table.h"

namespace tabloria {
namespace {

// libfreexl trusts the length field of every BIFF record and reads past its own buffers when a
// record claims more than the format allows. The workbook stream is therefore found and walked
// here first, with every offset checked, and a file whose structure cannot be followed or whose
// records are too long never reaches the library.
constexpr size_t kMaxBiffRecord = 8224;  // BIFF8's limit; BIFF5 records are shorter still
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;

uint32_t U32(std::string_view b, size_t at) {
  if (at + 4 > b.size()) return kEndOfChain;
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The sectors of one chain of a compound file, appended to out until limit bytes; false when the
// chain leaves the table or the data, or loops.
bool ReadChain(std::string_view data, size_t sector, const std::vector<uint32_t>& table,
               uint32_t start, size_t limit, std::string& out) {
  size_t steps = 0;
  for (uint32_t s = start; s != kEndOfChain && out.size() < limit; s = table[s]) {
    if (s >= table.size() || ++steps > table.size()) return false;
    const size_t at = static_cast<size_t>(s) * sector;
    if (at >= data.size()) return false;
    out.append(data.substr(at, std::min(sector, data.size() - at)));
  }
  return true;
}

std::vector<uint32_t> Entries(std::string_view bytes) {
  std::vector<uint32_t> v(bytes.size() / 4);
  for (size_t i = 0; i < v.size(); ++i) v[i] = U32(bytes, 4 * i);
  return v;
}

// The "Workbook" (or older "Book") stream of an OLE2 compound file; false when it cannot be found.
bool WorkbookStream(std::string_view file, std::string& out) {
  const uint16_t shift = U16(file, 0x1E);
  if (file.size() < 512 || (shift != 9 && shift != 12) || U16(file, 0x20) != 6) return false;
  const size_t sector = size_t{1} << shift;
  // Sector n starts at (n + 1) * sector: the header fills sector "-1".
  const std::string_view body = file.substr(std::min(sector, file.size()));
  const size_t sectors = (body.size() + sector - 1) / sector;

  std::vector<uint32_t> fat_sectors;
  for (size_t i = 0; i < 109; ++i) fat_sectors.push_back(U32(file, 0x4C + 4 * i));
  uint32_t difat = U32(file, 0x44);
  for (size_t n = 0; difat < sectors && n <= sectors; ++n) {
    const size_t at = static_cast<size_t>(difat) * sector;
    if (at + sector > body.size()) return false;
    for (size_t i = 0; i + 1 < sector / 4; ++i) fat_sectors.push_back(U32(body, at + 4 * i));
    difat = U32(body, at + sector - 4);
  }
  std::string fat_bytes;
  for (const uint32_t s : fat_sectors) {
    if (s >= sectors) continue;  // free or end markers
    const size_t at = static_cast<size_t>(s) * sector;
    fat_bytes.append(body.substr(at, std::min(sector, body.size() - at)));
  }
  const std::vector<uint32_t> fat = Entries(fat_bytes);

  std::string dir;
  if (!ReadChain(body, sector, fat, U32(file, 0x30), body.size(), dir)) return false;
  uint32_t root_start = kEndOfChain, root_size = 0;
  for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
    const std::string_view e = std::string_view(dir).substr(at, 128);
    const uint8_t type = static_cast<uint8_t>(e[0x42]);
    if (type == 5) {
      root_start = U32(e, 0x74);
      root_size = U32(e, 0x78);
    }
    std::string name;
    for (size_t i = 0; i + 2 < std::min<size_t>(U16(e, 0x40), 64); i += 2) {
      name += static_cast<char>(e[i]);
    }
    if (type != 2 || (name != "Workbook" && name != "Book")) continue;
    const uint32_t start = U32(e, 0x74);
    const size_t size = U32(e, 0x78);
    if (size > file.size()) return false;
    if (size >= U32(file, 0x38)) {
      if (!ReadChain(body, sector, fat, start, size, out)) return false;
    } else {
      std::string mini_stream, mini_fat;
      if (!ReadChain(body, sector, fat, root_start, root_size, mini_stream) ||
          !ReadChain(body, sector, fat, U32(file, 0x3C), body.size(), mini_fat) ||
          !ReadChain(mini_stream, 64, Entries(mini_fat), start, size, out)) {
        return false;
      }
    }
    if (out.size() < size) return false;
    out.resize(size);
    return true;
  }
  return false;
}

void CheckBiffRecords(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string stream;
  if (!WorkbookStream(file, stream)) {
    throw DataError(ErrorKind::Corruption, path, Explain(Failure::NotWorkbook));
  }
  for (size_t at = 0; at + 4 <= stream.size();) {
    const size_t length = U16(stream, at + 2);
    if (length > kMaxBiffRecord) {
      throw DataError(
          ErrorKind::Corruption, path,
          Explain(Failure::XlsUnreadable, std::to_string(length) + " baytlık bir kayıt"));
    }
    at += 4 + length;
  }
}

class XlsHandle {
 public:
  explicit XlsHandle(const std::filesystem::path& path) {
    CheckBiffRecords(path);
    const int rc = freexl_open(path.string().c_str(), &handle_);
    if (rc != FREEXL_OK) {
      handle_ = nullptr;
      throw DataError(ErrorKind::Corruption, path,
                      Explain(Failure::XlsUnreadable, "okuyucu hatası " + std::to_string(rc)));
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

// Reads the cells of the first worksheet inside the window into table.
void ReadSheet(const std::filesystem::path& path, const ReadWindow& window, CellTable& table,
               const std::function<void(long long, long long, const std::string&)>& kept) {
  XlsHandle xls(path);
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.get(), &rows, &cols) != FREEXL_OK) {
    throw DataError(ErrorKind::Corruption, path, Explain(Failure::WorkbookWithoutSheet));
  }
  const unsigned int last_row = std::min<unsigned int>(rows, window.max_row);
  const unsigned short last_col = std::min<unsigned int>(cols, window.max_col);
  for (unsigned int r = 0; r < last_row; ++r) {
    for (unsigned short c = 0; c < last_col; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(xls.get(), r, c, &v) != FREEXL_OK) {
        throw DataError(ErrorKind::Corruption, path,
                        Explain(Failure::XlsUnreadable,
                                "hücre " + std::to_string(r + 1) + "," + std::to_string(c + 1)));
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
      if (kept && !text.empty()) kept(r + 1, c + 1, text);
      table.Put(r + 1, c + 1, std::move(text));
    }
  }
}

// libfreexl has been seen to read past its buffers on damaged files even after the record check,
// so it runs isolated: whatever it does to itself there, this process gets the cells or a refusal.
// The answer is 'C' and (row, column, length, text) per kept cell, or 'E' and the message of the
// DataError it met.
void PutU32(std::string& out, uint64_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string ReadIsolated(const std::filesystem::path& path, const ReadWindow& window) {
  std::string out = "C";
  try {
    CellTable table(path, window);
    ReadSheet(path, window, table, [&](long long r, long long c, const std::string& text) {
      PutU32(out, static_cast<uint64_t>(r));
      PutU32(out, static_cast<uint64_t>(c));
      PutU32(out, text.size());
      out += text;
    });
  } catch (const std::exception& e) {
    // The caller names the file again when it rethrows.
    std::string message = e.what();
    const std::string prefix = path.string() + ": ";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    out = "E" + message;
  }
  return out;
}

// What the isolated reader answered, or DataError when it died, hung or sent more than a sheet can
// hold.
std::string ReadThroughChild(const std::filesystem::path& path, const ReadWindow& window) {
  const platform::IsolatedAnswer answer = platform::RunIsolated(
      [&] { return ReadIsolated(path, window); }, std::chrono::seconds(60), kMaxWorkbookPart);
  if (!answer.ok || answer.bytes.empty()) {
    throw DataError(ErrorKind::Corruption, path, Explain(Failure::XlsUnreadable, answer.reason));
  }
  return answer.bytes;
}

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(const std::filesystem::path& path,
                                        const ReadWindow& window) {
  auto table = std::make_unique<CellTable>(path, window);
  const std::string reply = ReadThroughChild(path, window);
  if (reply[0] == 'E') throw DataError(ErrorKind::Corruption, path, reply.substr(1));
  const std::string_view cells = std::string_view(reply).substr(1);
  for (size_t at = 0; at < cells.size();) {
    if (at + 12 > cells.size()) {
      throw DataError(ErrorKind::Corruption, path, Explain(Failure::XlsUnreadable));
    }
    const uint32_t row = U32(cells, at), col = U32(cells, at + 4), n = U32(cells, at + 8);
    at += 12;
    if (n > cells.size() - at) {
      throw DataError(ErrorKind::Corruption, path, Explain(Failure::XlsUnreadable));
    }
    table->Put(row, col, std::string(cells.substr(at, n)));
    at += n;
  }
  return table;
}

}  // namespace tabloria
