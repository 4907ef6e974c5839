// The sibling product's files (prog.prg, and lesson, clss, teacher and common.prg of its current
// program) and a linked program's files, built record by record from the input: records of any
// content, repeated up to past the 3600 a file may hold, fields set to edge values, files cut.
// Reading them for the teacher availability and the export checks never overruns and writes
// nothing; an export either changes nothing or leaves lesson.prg and common.prg files that the
// sibling reader accepts again, with the sibling's other files untouched.
#include <algorithm>
#include <optional>

#include "app/sibling_exchange.h"
#include "data/sibling_records.h"
#include "base_program.h"
#include "data/data_error.h"
#include "fuzz_support.h"

using namespace tabloria;
using namespace tabloria::fuzz;

namespace {

struct SiblingPart {
  const char* path;  // under K
  size_t record;
};
constexpr SiblingPart kParts[] = {
    {"Velmorat/prog.prg", kSiblingProgSize},
    {"Velmorat/01/lesson.prg", kSiblingLessonSize},
    {"Velmorat/01/clss.prg", kSiblingClassSize},
    {"Velmorat/01/teacher.prg", kSiblingTeacherSize},
    {"Velmorat/01/common.prg", kSiblingCommonSize},
    {"Velmorat/02/teacher.prg", kSiblingTeacherSize},
    {"Tabloria/02/teacher.tbr", sizeof(TeacherType)},
    {"Tabloria/02/common.tbr", sizeof(CommonType)},
    {"Tabloria/02/lesson.tbr", sizeof(LessonType)},
    {"Tabloria/02/table.tbr", sizeof(TableType)},
};

constexpr int32_t kEdgeValues[] = {0,  1,  2,  -1,  7,    18,   19,        50,       51,
                                   60, 61, 99, 100, 3600, 3601, INT32_MAX, INT32_MIN};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint8_t flags = in.Byte();
  std::array<std::optional<std::string>, std::size(kParts)> files;
  for (int edits = 0; !in.empty() && edits < 48; ++edits) {
    const uint8_t op = in.Byte() % 4;
    const size_t f = in.Byte() % files.size();
    const size_t rec = kParts[f].record;
    std::string& b = files[f] ? *files[f] : files[f].emplace();
    if (op == 0) {
      std::string r = in.Bytes(in.Byte());
      r.resize(rec, '\0');
      b += r;
    } else if (op == 1 && b.size() >= rec) {
      const std::string last = b.substr(b.size() - b.size() % rec - rec, rec);
      // Enough to pass the 3600 records of the small files; the large ones stay under 12 MB so
      // that a run takes milliseconds, not seconds.
      const size_t room = b.size() < (12u << 20) ? ((12u << 20) - b.size()) / rec : 0;
      const size_t n = std::min<size_t>(in.U16() % 3700, room);
      b.reserve(b.size() + n * rec);
      for (size_t k = 0; k < n; ++k) b += last;
    } else if (op == 2 && b.size() >= rec) {
      const size_t at = (in.U16() % (b.size() / rec)) * rec + in.U16() % (rec - 3);
      const int32_t v = kEdgeValues[in.Byte() % std::size(kEdgeValues)];
      std::memcpy(b.data() + at, &v, 4);
    } else if (op == 3) {
      b.resize(in.U32() % (b.size() + 1));
    }
  }

  const std::filesystem::path home = FreshScratch("sibling_files");
  const auto& base = BaseProgramBytes();
  for (size_t i = 0; i < kProgramFiles.size(); ++i) {
    WriteFile(home / kProgramFiles[i].path, base[i]);
    // The linked program starts as a copy; the input may replace its files.
    const std::string path = kProgramFiles[i].path;
    if (path.rfind("Tabloria/01/", 0) == 0) {
      WriteFile(home / ("Tabloria/02/" + path.substr(12)), base[i]);
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i]) WriteFile(home / kParts[i].path, *files[i]);
  }
  if (flags & 0x10) WriteFile(home / "Velmorat" / kSiblingLockFile, "");

  TIOObj io(Folders::Under(home));
  io.SetToday(kFuzzToday);
  io.LoadAll();
  io.Global.SiblingLink = flags & 1;
  if (flags & 2) {
    // Nothing to check on this side: the export goes ahead.
    io.Groups.Clear();
    io.Classes.Clear();
  }
  if (flags & 4) {
    io.Global.LinkCount = 2;
    io.Global.LinkedProgs[1] = 1;
    io.Global.LinkedProgs[2] = 2;
  }
  if (flags & 8) {
    io.Table.HourCount = 3;
    io.Table.ClassCount = 2;
    for (int p = 1; p <= 3; ++p) io.Table.WeekMap[1 + (flags >> 5)][p + (flags >> 6)] = p;
  }
  TEngine e(io);
  const Snapshot before = TakeSnapshot(home);

  const std::vector<int> elsewhere = LoadTeacherAvailability(e);
  if (elsewhere.size() != kMaxRecords + 1) Fail("availability hours of the wrong size");
  CheckExport(e);
  if (const std::string d = Difference(before, TakeSnapshot(home)); !d.empty()) {
    Fail("reading the sibling files wrote: " + d);
  }

  ExportResult r;
  try {
    r = Export(e);
  } catch (const DataError& ex) {
    // A sibling folder that cannot be written: reported, and nothing half-written.
    if (const std::string d = Difference(before, TakeSnapshot(home)); !d.empty()) {
      Fail(std::string("a failed export changed ") + d + " (" + ex.what() + ")");
    }
    return 0;
  }
  const Snapshot after = TakeSnapshot(home);
  const std::filesystem::path folder = FindSiblingFolder(io.folders);
  for (const auto& [name, bytes] : before) {
    const std::filesystem::path rel = folder.lexically_relative(home);
    const bool exported =
        r.done && (name == (rel / "lesson.prg").string() || name == (rel / "common.prg").string());
    if (!exported && after.at(name) != bytes) Fail("the export changed " + name);
  }
  if (r.done) {
    if (!SiblingFile::Read(folder / "lesson.prg", kSiblingLessonSize)) {
      Fail("the exported lesson.prg is refused by the sibling reader");
    }
    if (!SiblingFile::Read(folder / "common.prg", kSiblingCommonSize)) {
      Fail("the exported common.prg is refused by the sibling reader");
    }
  } else if (r.message.empty()) {
    Fail("a refused export without a message");
  }
  return 0;
}
