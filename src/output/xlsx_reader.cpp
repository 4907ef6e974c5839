// Worksheet 1 of an Office Open XML (.xlsx) workbook: the ZIP package through libzip, its parts
// through pugixml. Only what a cell's value needs is read: the workbook's sheet list and
// relationships, the shared strings and the first sheet's cells.
#include <zip.h>
#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <vector>

#include "common/failure_text.h"
#include "common/log.h"
#include "common/platform_library.h"
#include "common/platform_path.h"
#include "output/cell_table.h"

namespace tabloria {
namespace {

// libzip is loaded when the first workbook is read.
// clang-format off
#define TABLORIA_ZIP_FUNCTIONS(X) \
  X(zip_open) X(zip_error_init_with_code) X(zip_error_strerror) X(zip_error_fini) \
  X(zip_discard) X(zip_name_locate) X(zip_fopen) X(zip_fread) X(zip_fclose)
// clang-format on

TABLORIA_LIBRARY_API(ZipApi, "libzip.so.4", TABLORIA_ZIP_FUNCTIONS);

// The function table is built on the first call and shared by later ones. If building it throws,
// the static stays unbuilt and the next call tries again.
const ZipApi& Zip() {
  static const ZipApi api;
  return api;
}

[[noreturn]] void Damaged(const std::filesystem::path& path, const std::string& what) {
  // The user reads the kind of damage; the part and the parser's words go to the log.
  Log("WorkbookReader", "Xlsx", path.string() + ": " + what);
  throw DataError(ErrorKind::Corruption, path, Explain(Failure::WorkbookDamaged));
}

// Owns the open archive while OpenXlsx reads its parts and closes it on the way out, also when a
// DataError passes through. Copying is deleted because two owners would discard one handle. If the
// constructor throws, the destructor does not run, and there is no handle to discard then.
class Package {
 public:
  explicit Package(const std::filesystem::path& path) : path_(path) {
    int err = 0;
    // libzip takes the name as UTF-8 on every system, Windows included.
    zip_ = Zip().zip_open(platform::PathToUtf8(path).c_str(), ZIP_RDONLY, &err);
    if (zip_ == nullptr) {
      zip_error_t ze;
      // zip_open reports only a code. The words made from it may belong to ze, so they are copied
      // into reason before zip_error_fini releases them.
      Zip().zip_error_init_with_code(&ze, err);
      const std::string reason = Zip().zip_error_strerror(&ze);
      Zip().zip_error_fini(&ze);
      Damaged(path, reason);
    }
  }
  ~Package() { Zip().zip_discard(zip_); }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  bool Has(const std::string& name) const {
    return Zip().zip_name_locate(zip_, name.c_str(), 0) >= 0;
  }

  // The part's bytes, refusing more than kMaxWorkbookPart whatever the entry claims; a part that
  // inflates beyond it (a ZIP bomb) is refused as soon as the bound is passed.
  std::vector<char> Read(const std::string& name) const {
    zip_file_t* f = Zip().zip_fopen(zip_, name.c_str(), 0);
    if (f == nullptr) Damaged(path_, "missing part " + name);
    std::vector<char> data;
    char buf[64 * 1024];
    while (true) {
      const zip_int64_t n = Zip().zip_fread(f, buf, sizeof buf);
      if (n < 0) {
        Zip().zip_fclose(f);
        Damaged(path_, "cannot inflate part " + name);
      }
      if (n == 0) break;
      // Tested before the insert, so data never grows past the bound; a part of exactly
      // kMaxWorkbookPart bytes still passes. Nothing owns f, so it is closed by hand before the
      // throw.
      if (data.size() + static_cast<size_t>(n) > kMaxWorkbookPart) {
        Zip().zip_fclose(f);
        Log("WorkbookReader", "Xlsx", path_.string() + ": part " + name + " is too large");
        throw DataError(ErrorKind::Corruption, path_, Explain(Failure::WorkbookTooLarge));
      }
      data.insert(data.end(), buf, buf + n);
    }
    Zip().zip_fclose(f);
    // Parse passes the size less one, so this byte is not part of the XML. It also keeps the
    // vector from being empty, without which that subtraction would wrap for an empty part.
    data.push_back('\0');
    return data;
  }

 private:
  std::filesystem::path path_;
  zip_t* zip_ = nullptr;
};

// Element names without a namespace prefix ("x:row" and "row" alike).
const char* Local(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strrchr(name, ':');
  return colon != nullptr ? colon + 1 : name;
}

bool Is(const pugi::xml_node& n, const char* local) {
  return n.type() == pugi::node_element && std::strcmp(Local(n), local) == 0;
}

// With no match the result is an empty node, which pugixml lets callers search and read like a
// real one. Nested calls therefore need no checks between them: a missing parent ends as an empty
// node or as "" text.
pugi::xml_node Child(const pugi::xml_node& n, const char* local) {
  for (pugi::xml_node c : n.children()) {
    if (Is(c, local)) return c;
  }
  return {};
}

// Attribute by local name ("r:id" and "id" alike).
pugi::xml_attribute Attr(const pugi::xml_node& n, const char* local) {
  for (pugi::xml_attribute a : n.attributes()) {
    const char* name = a.name();
    const char* colon = std::strrchr(name, ':');
    if (std::strcmp(colon != nullptr ? colon + 1 : name, local) == 0) return a;
  }
  return {};
}

// Parsing happens in place, so the names and values in doc point into bytes. The buffer must
// outlive doc and stay unchanged; callers declare it before the document so that it is destroyed
// after it.
void Parse(pugi::xml_document& doc, std::vector<char>& bytes, const std::filesystem::path& path,
           const std::string& part) {
  // Without parse_ws_pcdata a string made only of spaces would be lost. The flag also keeps the
  // white space between elements as text nodes, which Is passes over by asking for an element.
  const auto result =
      doc.load_buffer_inplace(bytes.data(), bytes.size() - 1,
                              pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!result) Damaged(path, part + ": " + result.description());
}

// Text of a string item: its own <t>, or the <t> of its runs; phonetic runs are not text.
std::string ItemText(const pugi::xml_node& item) {
  std::string text;
  // Pieces are joined in document order with nothing between them: runs "Ab" and "cd" give "Abcd".
  for (pugi::xml_node c : item.children()) {
    if (Is(c, "t")) {
      text += c.text().get();
    } else if (Is(c, "r")) {
      text += Child(c, "t").text().get();
    }
  }
  return text;
}

// Part name of a relationship target, relative to xl/ unless absolute.
std::string PartName(const std::string& target) {
  // Names inside the ZIP carry no leading slash: "/xl/worksheets/sheet2.xml" loses it, and
  // "worksheets/sheet2.xml" gains "xl/", so both name the same part.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// "AB12" → row 12, column 28. False for anything else.
bool ParseRef(const char* ref, long long& row, long long& col) {
  long long c = 0, r = 0;
  const char* p = ref;
  while (*p >= 'A' && *p <= 'Z') {
    // Letters are digits from 1 to 26 in base 26: for "AB", A gives 1, then B gives 1 * 26 + 2 =
    // 28. Testing the bound after each letter admits "XFD" = 16384 and stops a long run of letters
    // before c can overflow.
    c = c * 26 + (*p - 'A' + 1);
    if (c > 16384) return false;
    ++p;
  }
  // Refuses a reference lacking letters ("12") or digits ("AB"). The outputs are set only at the
  // end, so a false result leaves the caller's row and col as they were.
  if (p == ref || *p < '0' || *p > '9') return false;
  const auto res = std::from_chars(p, p + std::strlen(p), r);
  if (res.ec != std::errc{} || *res.ptr != '\0' || r < 1 || r > 1048576) return false;
  row = r;
  col = c;
  return true;
}

// The first sheet is the one listed first in the workbook part, whatever its file is called; its
// relationship id leads to the part name returned. The part name of the shared strings comes from
// the same relationships and goes out through shared_strings.
std::string FirstSheetPart(const Package& pkg, const std::filesystem::path& path,
                           std::string& shared_strings) {
  auto wb_bytes = pkg.Read("xl/workbook.xml");
  pugi::xml_document wb;
  Parse(wb, wb_bytes, path, "xl/workbook.xml");
  const pugi::xml_node sheets = Child(Child(wb, "workbook"), "sheets");
  const pugi::xml_node first = Child(sheets, "sheet");
  if (!first) throw DataError(ErrorKind::Corruption, path, Explain(Failure::WorkbookWithoutSheet));
  // Matches "r:id" but not "sheetId", whose local name differs. The value is compared with the Id
  // of each relationship below.
  const std::string rid = Attr(first, "id").value();

  shared_strings = "xl/sharedStrings.xml";
  std::string sheet_part;
  if (pkg.Has("xl/_rels/workbook.xml.rels")) {
    auto rel_bytes = pkg.Read("xl/_rels/workbook.xml.rels");
    pugi::xml_document rels;
    Parse(rels, rel_bytes, path, "xl/_rels/workbook.xml.rels");
    for (pugi::xml_node rel : Child(rels, "Relationships").children()) {
      if (!Is(rel, "Relationship")) continue;
      const std::string type = rel.attribute("Type").value();
      const std::string target = rel.attribute("Target").value();
      if (rel.attribute("Id").value() == rid) sheet_part = PartName(target);
      // Only the end of the type is compared, whatever namespace stands before it. The length test
      // must come first: on a shorter type the subtraction would wrap and compare would throw
      // out_of_range.
      if (type.size() >= 14 && type.compare(type.size() - 14, 14, "/sharedStrings") == 0) {
        shared_strings = PartName(target);
      }
    }
  }
  // Covers a package without a relationships part or without an entry for the sheet's id. If the
  // usual name is missing too, Read refuses the workbook.
  if (sheet_part.empty()) sheet_part = "xl/worksheets/sheet1.xml";
  return sheet_part;
}

std::vector<std::string> SharedStrings(const Package& pkg, const std::filesystem::path& path,
                                       const std::string& part) {
  std::vector<std::string> strings;
  // A workbook without shared strings may lack this part, so that is no damage by itself. A cell
  // that still refers to one fails the index check in CellText.
  if (!pkg.Has(part)) return strings;
  auto bytes = pkg.Read(part);
  pugi::xml_document doc;
  Parse(doc, bytes, path, part);
  for (pugi::xml_node si : Child(doc, "sst").children()) {
    // An empty item is kept too, because cells refer to strings by position and dropping one would
    // shift those after it.
    if (Is(si, "si")) strings.push_back(ItemText(si));
  }
  return strings;
}

std::string CellText(const pugi::xml_node& c, const std::vector<std::string>& shared,
                     const std::filesystem::path& path) {
  const std::string type = Attr(c, "t").value();
  // A cell without a value element gives "" here, not null, so the comparisons and strlen below
  // need no check.
  const char* v = Child(c, "v").text().get();
  if (type == "inlineStr") return ItemText(Child(c, "is"));
  if (type == "s") {
    size_t index = 0;
    const auto r = std::from_chars(v, v + std::strlen(v), index);
    // The index counts from 0, so three strings allow 0 to 2. An empty value or a minus sign
    // already fails in from_chars, as index is unsigned.
    if (r.ec != std::errc{} || index >= shared.size()) Damaged(path, "bad shared string index");
    return shared[index];
  }
  if (type == "b") return std::strcmp(v, "1") == 0 ? "True" : "False";
  if (type == "str" || type == "e" || type == "d") return v;
  // A cell may carry only a format and no value; it reads as empty instead of failing as a bad
  // number.
  if (*v == '\0') return {};
  char* end = nullptr;
  const double x = std::strtod(v, &end);
  // The whole value must be a number: "12x" stops at the x and is refused, while "1.50" passes and
  // reads "1.5".
  if (end == v || *end != '\0') Damaged(path, std::string("bad number ") + v);
  return NumberText(x);
}

}  // namespace

std::unique_ptr<WorkbookReader> OpenXlsx(const std::filesystem::path& path,
                                         const ReadWindow& window) {
  Package pkg(path);
  std::string shared_part;
  const std::string sheet_part = FirstSheetPart(pkg, path, shared_part);
  // Loaded before the sheet because its cells hold only indexes into this list.
  const std::vector<std::string> shared = SharedStrings(pkg, path, shared_part);

  auto bytes = pkg.Read(sheet_part);
  pugi::xml_document doc;
  Parse(doc, bytes, path, sheet_part);
  auto table = std::make_unique<CellTable>(path, window);
  long long row = 0;
  for (pugi::xml_node r : Child(Child(doc, "worksheet"), "sheetData").children()) {
    if (!Is(r, "row")) continue;
    const pugi::xml_attribute rr = r.attribute("r");
    // A row without a number follows the one before it: 3, none, 7 reads as rows 3, 4, 7. Text
    // that is no number converts to 0 and is refused by the range check.
    row = rr ? rr.as_llong() : row + 1;
    if (row < 1 || row > 1048576) Damaged(path, "row number out of range");
    long long col = 0;
    for (pugi::xml_node c : r.children()) {
      if (!Is(c, "c")) continue;
      const pugi::xml_attribute ref = c.attribute("r");
      long long cell_row = row;
      if (ref) {
        // Sets col as well, so a cell without a reference continues from the last one: after "C5"
        // the next is column 4. The row in the reference takes the place of the enclosing row's
        // number for this cell only.
        if (!ParseRef(ref.value(), cell_row, col)) Damaged(path, "bad cell reference");
      } else {
        ++col;
      }
      // Asked before CellText, so no text is built for a cell that would be dropped; of such a
      // cell only the reference is checked.
      if (!table->InWindow(cell_row, col)) continue;
      table->Put(cell_row, col, CellText(c, shared, path));
    }
  }
  return table;
}

}  // namespace tabloria
