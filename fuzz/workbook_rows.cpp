// Importing the rows of a workbook: school data in either layout, or the students of a class's
// workbook. The input is a list of cells (row, column, text or number) that the harness writes as
// a real .xlsx; for the class import it also sets the option's three columns. An import that is
// refused leaves every record as it was; one that goes through leaves a program whose records
// and cross-references pass every check of `tabloria-cli check`, and which saves and opens again.
#include <xlsxwriter.h>

#include "base_program.h"
#include "data/data_error.h"
#include "data/invariant_checks.h"
#include "data/record_checks.h"
#include "fuzz_support.h"
#include "output/import_class_workbooks.h"
#include "output/import_school.h"

using namespace tabloria;
using namespace tabloria::fuzz;

namespace {

void WriteBook(const std::filesystem::path& path, Input& in) {
  lxw_workbook* wb = workbook_new(path.string().c_str());
  if (wb == nullptr) Fail("cannot create the test workbook");
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  for (int cells = 0; !in.empty() && cells < 400; ++cells) {
    const lxw_row_t row = in.Byte();
    const lxw_col_t col = in.Byte() % 12;
    const uint8_t len = in.Byte();
    const std::string text = in.Bytes(len & 0x3F);
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    if ((len & 0x80) && !text.empty() && end != text.c_str()) {
      worksheet_write_number(ws, row, col, x, nullptr);
    } else {
      worksheet_write_string(ws, row, col, text.c_str(), nullptr);
    }
  }
  if (workbook_close(wb) != LXW_NO_ERROR) Fail("cannot write the test workbook");
}

template <class R>
void Append(std::string& out, const RecordList<R>& list) {
  for (const R& r : list.items) out.append(reinterpret_cast<const char*>(&r), sizeof(R));
  out += '|';
}

std::string Records(const TIOObj& io) {
  std::string out;
  Append(out, io.Lessons);
  Append(out, io.Classes);
  Append(out, io.Students);
  Append(out, io.Rooms);
  Append(out, io.Teachers);
  Append(out, io.Groups);
  out.append(reinterpret_cast<const char*>(&io.Table), sizeof(io.Table));
  return out;
}

void ExpectSound(TIOObj& io, const char* what) {
  std::vector<Problem> problems = CheckRecords(io, 5);
  for (auto check : {CheckChoices, CheckOccupancy}) {
    for (Problem& p : check(io, 5)) problems.push_back(std::move(p));
  }
  if (!problems.empty()) Fail(std::string(what) + " leaves " + problems.front().Text());
  io.SaveAll();
  TIOObj again(io.folders);
  again.SetToday(kFuzzToday);
  try {
    again.LoadAll();
  } catch (const DataError& e) {
    Fail(std::string(what) + " leaves a program that does not open: " + e.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint8_t mode = in.Byte() % 3;
  const std::filesystem::path home = FreshScratch("workbook_rows");
  const auto& base = BaseProgramBytes();
  for (size_t i = 0; i < kProgramFiles.size(); ++i) {
    WriteFile(home / kProgramFiles[i].path, base[i]);
  }
  TIOObj io(Folders::Under(home));
  io.SetToday(kFuzzToday);
  io.LoadAll();

  const std::filesystem::path book = home / "book.xlsx";
  if (mode < 2) {
    WriteBook(book, in);
    const std::string before = Records(io);
    const SchoolLayout layout = mode == 0 ? SchoolLayout::Elective : SchoolLayout::Course;
    SchoolImportResult result;
    try {
      result = ImportSchoolData(io, book, layout);
    } catch (const DataError&) {
      if (Records(io) != before) Fail("a refused school import changed the records");
      return 0;
    }
    if (result.lessons != io.Lessons.Count() || result.students != io.Students.Count()) {
      Fail("the school import's counts differ from the lists");
    }
    ExpectSound(io, "the school import");
    return 0;
  }

  io.Option.NumberCol = in.Byte() % 14;
  io.Option.NameCol = in.Byte() % 14;
  io.Option.SurnameCol = in.Byte() % 14;
  const uint8_t second = in.Byte();
  WriteBook(book, in);
  io.Classes.items[0].filepathstr.set(book.string());
  if (second & 1) io.Classes.items[1].filepathstr.set((home / "missing.xlsx").string());
  const std::string before = Records(io);
  const ClassImportResult result = ImportClassWorkbooks(io);
  if (!result.error.empty()) {
    if (Records(io) != before) Fail("a refused class import changed the records: " + result.error);
    return 0;
  }
  for (const int no : result.added) {
    if (io.Students.Find(no) == nullptr) Fail("an added student is not in the list");
  }
  ExpectSound(io, "the class import");
  return 0;
}
