// The .xls path on hostile files: the input is the file. OpenWorkbook recognises the OLE2
// signature and hands the file to the BIFF reader.
#include "fuzz_support.h"
#include "workbook_check.h"

using namespace tabloria;
using namespace tabloria::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path path = FreshScratch("xls_reader") / "book.xls";
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  ReadWorkbookFile(path);
  return 0;
}
