// A stop request ends the workbook runs without a half file or a half import, and the outcome of
// an export run decides whether "Aktarma Tamamlandı" is said.
#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "output/export_outcome.h"
#include "output/import_school.h"
#include "output/output_target.h"
#include "output/workbook_check.h"
#include "output/workbook_export.h"
#include "output/xlsx_sheet.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

class StopTest : public ::testing::Test {
 protected:
  StopTest() {
    const int cls = b.Class(10);
    const int lesson = b.Lesson(2);
    b.Choose(b.Student(cls), lesson);
    b.Group(lesson, b.Teacher());
    hooks.stop = &stop;
  }

  SchoolBuilder b;
  TempDir dir;
  bool stop = true;
  WorkbookHooks hooks;
};

TEST_F(StopTest, StoppedExportsLeaveTheFormerFileAlone) {
  const fs::path file = dir / "eski.xlsx";
  const std::pair<const char*, std::function<void()>> runs[] = {
      {"timetable", [&] { ExportTimetable(b.io, file, hooks); }},
      {"attendance", [&] { ExportAttendance(b.io, "EKİM", file, hooks); }},
      {"choices", [&] { ExportChoiceSheet(b.io, file, hooks); }},
  };
  for (const auto& [name, run] : runs) {
    SCOPED_TRACE(name);
    WriteFileBytes(file, "former");
    EXPECT_THROW(run(), RunStopped);
    EXPECT_EQ(ReadFileBytes(file), "former");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
  // Without a stop request the same hooks let the run finish.
  stop = false;
  ExportChoiceSheet(b.io, file, hooks);
  EXPECT_EQ(DumpWorkbook(file)["sheets"][0]["name"], "Ders Seçim Çizelgesi");
}

TEST_F(StopTest, StoppedImportChangesNoList) {
  const fs::path file = dir / "secmeli.xlsx";
  RunPython(
      "import openpyxl, sys\nwb = openpyxl.Workbook()\n"
      "wb.active.append(['No'])\nwb.active.append([1, 'ALİ', None, None, None, '9/A', None, "
      "None, None, 'FİZİK'])\nwb.save(sys.argv[1])\n",
      {file.string()});
  EXPECT_THROW(ImportSchoolData(b.io, file, SchoolLayout::Elective, hooks), RunStopped);
  EXPECT_EQ(b.io.Lessons.Count(), 1);
  EXPECT_EQ(b.io.Students.Count(), 1);
  EXPECT_EQ(b.io.Teachers.Count(), 1);
  EXPECT_EQ(b.io.Groups.Count(), 1);
}

TEST(ExportOutcome, OnlyAWrittenFileIsReportedDone) {
  const DataError io_error(ErrorKind::IOError, "a.xlsx", "disk full");
  struct Case {
    const char* name;
    std::function<void()> run;
    bool written, stopped, error;
  };
  const Case cases[] = {
      {"success", [] {}, true, false, false},
      {"stopped", [] { throw RunStopped(); }, false, true, false},
      {"refused", [] { throw OutputTargetRefused(ErrorKind::Invalid, "a.xlsx", "a folder"); },
       false, false, true},
      {"not written", [&] { throw WorkbookNotWritten(io_error); }, false, false, true},
      // A step failed: the half workbook was written, and the failure follows the message.
      {"step failed", [] { throw std::runtime_error("cell outside"); }, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExportOutcome out = RunExport(c.run);
    EXPECT_EQ(out.written, c.written);
    EXPECT_EQ(out.stopped, c.stopped);
    EXPECT_EQ(!out.error.empty(), c.error);
  }
}

// A step fails: the half workbook is written where it can be, and "done" is said only then. Where
// it cannot be written either, both errors are told and the run is not done.
TEST_F(StopTest, AFailedStepIsDoneOnlyWhenItsHalfWorkbookWasWritten) {
  const auto failing_build = [](std::vector<Sheet>& sheets) {
    sheets.emplace_back("Yarım").Text(1, 1, "ilk satır");
    throw DataError(ErrorKind::Full, {}, "adım bozuk");
  };
  struct Case {
    fs::path file;
    bool written;
  };
  const Case cases[] = {{dir / "yarim.xlsx", true}, {dir / "yok" / "yarim.xlsx", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const ExportOutcome out = RunExport([&] { BuildAndWrite(c.file, failing_build); });
    EXPECT_EQ(out.written, c.written);
    EXPECT_EQ(fs::exists(c.file), c.written);
    EXPECT_FALSE(out.stopped);
    EXPECT_EQ(out.error.rfind("adım bozuk", 0), 0u) << out.error;
    EXPECT_EQ(out.error.find("yarim.xlsx") != std::string::npos, !c.written) << out.error;
  }
  EXPECT_EQ(DumpWorkbook(dir / "yarim.xlsx")["sheets"][0]["cells"]["A1"]["v"], "ilk satır");
}

TEST_F(StopTest, AWriteThatFailsAfterACompleteBuildIsNotWritten) {
  stop = false;
  try {
    ExportChoiceSheet(b.io, dir / "yok" / "a.xlsx", hooks);
    ADD_FAILURE() << "no error";
  } catch (const WorkbookNotWritten& e) {
    EXPECT_NE(std::string(e.what()).find("a.xlsx"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dir / "yok"));
}

}  // namespace
}  // namespace tabloria::testing
