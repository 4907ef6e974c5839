// Opening a program folder whose ten files were damaged. The input is a list of edits applied to
// a small sound program: overwrite bytes, write an edge value into a 32-bit field, cut a file,
// remove or restore it, repeat a record, start a file over. Then:
// - the unchecked read behind `tabloria-cli check` and its reports never overrun;
// - LoadAll either fails with DataError and leaves every file as it was, or it opens a program
//   whose records pass CheckRecords, which saves, opens again and saves to the same bytes.
#include <optional>

#include "base_program.h"
#include "data/data_error.h"
#include "data/program_checks.h"
#include "data/record_checks.h"
#include "fuzz_support.h"

using namespace tabloria;
using namespace tabloria::fuzz;

namespace {

constexpr int32_t kEdgeValues[] = {0,    -1,    1,     2,       49,        50,       51,
                                   60,   61,    248,   249,     250,       3599,     3600,
                                   3601, -3600, 65535, 1000000, INT32_MAX, INT32_MIN};

std::string Report(const std::vector<Problem>& problems) {
  return problems.empty() ? std::string() : problems.front().Text();
}

void RunChecks(const TIOObj& io) {
  CheckProgram(io, 10000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& base = BaseProgramBytes();
  std::array<std::optional<std::string>, kProgramFiles.size()> files;
  for (size_t i = 0; i < files.size(); ++i) files[i] = base[i];

  Input in(data, size);
  for (int edits = 0; !in.empty() && edits < 64; ++edits) {
    const uint8_t op = in.Byte() % 6;
    const size_t f = in.Byte() % kProgramFiles.size();
    const size_t rec = kProgramFiles[f].record;
    std::optional<std::string>& file = files[f];
    if (op == 3) {
      if (file)
        file.reset();
      else
        file = base[f];
      continue;
    }
    if (op == 5) {
      file = base[f];
      continue;
    }
    if (!file) continue;
    std::string& b = *file;
    if (op == 0 && !b.empty()) {
      const size_t at = in.U32() % b.size();
      const std::string bytes = in.Bytes(in.Byte() % 8 + 1);
      b.replace(at, std::min(bytes.size(), b.size() - at), bytes.substr(0, b.size() - at));
    } else if (op == 1 && b.size() >= 4) {
      const size_t at = (in.U32() % (b.size() - 3)) & ~size_t{1};
      const int32_t v = kEdgeValues[in.Byte() % std::size(kEdgeValues)];
      const size_t width = in.Byte() % 3;  // the field may be a byte, a 16-bit or a 32-bit integer
      std::memcpy(b.data() + at, &v, width == 0 ? 1 : width == 1 ? 2 : 4);
    } else if (op == 2) {
      b.resize(in.U32() % (b.size() + 1));
    } else if (op == 4 && b.size() >= rec) {
      const size_t k = in.Byte() % (b.size() / rec);
      b += b.substr(k * rec, rec);
    }
  }

  const std::filesystem::path home = FreshScratch("program_load");
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i]) WriteFile(home / kProgramFiles[i].path, *files[i]);
  }
  std::filesystem::create_directories(home / "Tabloria");
  const Snapshot before = TakeSnapshot(home);

  try {
    TIOObj inspected(Folders::Under(home));
    inspected.SetToday(kFuzzToday);
    inspected.LoadForInspection();
    RunChecks(inspected);
  } catch (const DataError&) {
  }
  if (const std::string d = Difference(before, TakeSnapshot(home)); !d.empty()) {
    Fail("the check's read wrote to the program: " + d);
  }

  TIOObj io(Folders::Under(home));
  io.SetToday(kFuzzToday);
  try {
    io.LoadAll();
  } catch (const DataError& e) {
    if (std::string(e.what()).empty()) Fail("a DataError without a message");
    if (const std::string d = Difference(before, TakeSnapshot(home)); !d.empty()) {
      Fail(std::string("a failed opening wrote to the program: ") + d + " (" + e.what() + ")");
    }
    return 0;
  }
  if (const std::string p = Report(CheckRecords(io, 10)); !p.empty()) {
    Fail("an opened program fails its record checks: " + p);
  }
  RunChecks(io);

  io.SaveAll();
  const Snapshot saved = TakeSnapshot(home);
  TIOObj again(Folders::Under(home));
  again.SetToday(kFuzzToday);
  try {
    again.LoadAll();
  } catch (const DataError& e) {
    Fail(std::string("a saved program does not open again: ") + e.what());
  }
  again.SaveAll();
  if (const std::string d = Difference(saved, TakeSnapshot(home)); !d.empty()) {
    Fail("opening and saving a saved program changes it: " + d);
  }
  return 0;
}
