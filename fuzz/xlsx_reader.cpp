// The .xlsx reader on hostile packages. The first input byte chooses the package: the rest of the
// input as the file itself, or a ZIP the harness builds from the input's parts (workbook, its
// relations, shared strings, worksheet, separated by NUL bytes), so that the fuzzer works on the
// XML behind the compression.
#include <zip.h>

#include <array>

#include "fuzz_support.h"
#include "workbook_check.h"

using namespace tabloria;
using namespace tabloria::fuzz;

namespace {

constexpr const char* kParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                  "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"};

void WritePackage(const std::filesystem::path& path, Input& in) {
  int err = 0;
  zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (zip == nullptr) Fail("cannot create the test package");
  // libzip reads the buffers when the package is closed, so they live until then.
  std::array<std::string, std::size(kParts)> parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    parts[i] = in.Until('\0');
    if (parts[i].empty()) continue;
    zip_source_t* src = zip_source_buffer(zip, parts[i].data(), parts[i].size(), 0);
    if (src == nullptr || zip_file_add(zip, kParts[i], src, ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(src);
      Fail("cannot add a part to the test package");
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    Fail("cannot write the test package");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const std::filesystem::path path = FreshScratch("xlsx_reader") / "book.xlsx";
  if (in.Byte() % 2 == 0) {
    WriteFile(path, in.Rest());
  } else {
    WritePackage(path, in);
  }
  ReadWorkbookFile(path);
  return 0;
}
