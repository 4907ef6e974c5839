// tabloria-cli's workbook commands on a program built through the CLI itself.
#include <gtest/gtest.h>

#include "output/workbook_check.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own program folder, filled by real CLI calls, so the tests share no records
// and may change them freely.
class WorkbookCli : public ::testing::Test {
 protected:
  WorkbookCli() {
    // The order matters: students name a class and the choice names a student and a lesson, so
    // those must exist first. Names typed in small letters are asked for in capitals afterwards,
    // "müzik+koro" as "MÜZİK+KORO".
    const std::vector<std::vector<std::string>> steps = {
        {"init"},
        {"add", "class", "9-a", "6"},
        {"add", "class", "9-b", "6"},
        {"add", "lesson", "müzik+koro", "mzk", "2"},
        {"add", "student", "15", "can tan", "9-A"},
        {"add", "student", "16", "ece su", "9-A"},
        {"choose", "15", "MÜZİK+KORO"},
        {"open", "MÜZİK+KORO"},
    };
    for (const auto& s : steps) {
      const CliRun r = RunCli(home, s);
      // A constructor cannot use the ASSERT macros, which return from the function, so a failed
      // step is reported and the rest still run.
      EXPECT_EQ(r.exit_code, 0) << s[0] << ": " << r.err;
    }
  }
  CliRun Run(const std::vector<std::string>& args) { return RunCli(home, args); }

  TempDir tmp;
  // Initialised from tmp, so it has to be declared after it.
  fs::path home = tmp / "k";
};

TEST_F(WorkbookCli, ExportCommandsWriteTheirSheets) {
  // The output path must stay second in each argument list, because the loop reads the workbook
  // back from args[1].
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"export-xlsx", (tmp / "p.xlsx").string()}, "Ders Programı"},
      {{"attendance", (tmp / "a.xlsx").string(), "--month", "kasım"}, "Devamsızlık Listeleri"},
      {{"choice-sheet", (tmp / "c.xlsx").string()}, "Ders Seçim Çizelgesi"},
      {{"incomplete-list", (tmp / "i.xlsx").string()}, "Sheet1"},
  };
  for (const auto& [args, sheet] : cases) {
    const CliRun r = Run(args);
    ASSERT_EQ(r.exit_code, 0) << args[0] << ": " << r.err;
    EXPECT_EQ(r.out, "Aktarma Tamamlandı\n");
    EXPECT_EQ(DumpWorkbook(args[1])["sheets"][0]["name"], sheet) << args[0];
  }
  const auto att = DumpWorkbook(tmp / "a.xlsx")["sheets"][0];
  EXPECT_EQ(att["cells"]["A1"]["v"], "MÜZİK+KORO  (  1  )      KASIM  Devamsızlık Çizelgesi");
  // Both students have a class of 6 hours; CAN carries 2, ECE none: both are incomplete, and
  // only CAN carries more than 1.
  auto list = DumpWorkbook(tmp / "i.xlsx")["sheets"][0]["cells"];
  EXPECT_EQ(list["C1"]["v"], "CAN TAN");
  EXPECT_EQ(list["C2"]["v"], "ECE SU");
  ASSERT_EQ(Run({"incomplete-list", (tmp / "o.xlsx").string(), "--over", "1"}).exit_code, 0);
  list = DumpWorkbook(tmp / "o.xlsx")["sheets"][0]["cells"];
  EXPECT_EQ(list["C1"]["v"], "CAN TAN");
  EXPECT_FALSE(list.contains("C2"));
}

TEST_F(WorkbookCli, ClassWorkbooksAreAssignedAndImported) {
  const fs::path book = tmp / "9b.xlsx";
  // The layout the import is tested with: a heading row, then the student number in column B, the
  // first name in E and the surname in J.
  RunPython(
      "import openpyxl, sys\n"
      "wb = openpyxl.Workbook(); ws = wb.active\n"
      "ws.append(['başlık'])\n"
      "ws.append([None, 15, None, None, 'CAN', None, None, None, None, 'TAN'])\n"
      "ws.append([None, 17, None, None, 'DEMİR', None, None, None, None, 'KAYA'])\n"
      "wb.save(sys.argv[1])\n",
      {book.string()});
  EXPECT_EQ(Run({"class-workbook", "set", "9-B", book.string()}).exit_code, 0);
  // The same file is already assigned to 9-B, so a second class is refused with exit code 1.
  EXPECT_EQ(Run({"class-workbook", "set", "9-A", book.string()}).exit_code, 1);
  // Number 17 is unknown and becomes a new student, while 15 is known in 9-A but listed in the 9-B
  // workbook, so he is reported with his new class before the former one.
  const CliRun r = Run({"class-workbooks", "import"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // ECE's class 9-A has no workbook: nothing read says she has left.
  EXPECT_EQ(r.out,
            "YENİ EKLENEN ÖĞRENCİLER (1)\n  17\tDEMİR KAYA\t9-B\n"
            "YENİ DOSYALARDA KAYDI OLMAYANLAR (0)\n"
            "SINIFI DEĞİŞENLER (1)\n  15\tCAN TAN\t9-B\t9-A\n");
  // Clearing 9-B frees the file, and the assignment refused above now succeeds.
  EXPECT_EQ(Run({"class-workbook", "clear", "9-B"}).exit_code, 0);
  EXPECT_EQ(Run({"class-workbook", "set", "9-A", book.string()}).exit_code, 0);
}

}  // namespace
}  // namespace tabloria::testing
