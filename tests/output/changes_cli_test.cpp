// After programmes are handed out, tabloria-cli tells whose programme changed, reprints exactly
// those pages with what changed on them, and lists the changes for the office.
#include <gtest/gtest.h>

#include "print_test_support.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ChangesCli, AfterAChangeOnlyTheChangedPagesAreReprinted) {
  TempDir tmp;
  const auto home = tmp / "k";
  const auto run = [&](const std::vector<std::string>& args) {
    const CliRun r = RunCli(home, args);
    EXPECT_EQ(r.exit_code, 0) << args[0] << ": " << r.err;
    return r.out;
  };
  run({"demo"});
  run({"otomat"});
  EXPECT_NE(run({"changes"}).find("Henüz dağıtılmış bir program yok"), std::string::npos);
  EXPECT_EQ(RunCli(home, {"print", "--students", "--changed", "--pdf", (tmp / "x.pdf").string()})
                .exit_code,
            1);

  EXPECT_EQ(run({"print", "--students", "--pdf", (tmp / "hepsi.pdf").string()}), "300\n");
  EXPECT_EQ(run({"changes"}), "Değişiklik yok.\n");

  run({"unchoose", "1001", "ALMANCA"});
  run({"unchoose", "1021", "ALMANCA"});
  run({"unchoose", "1011", "MÜZİK"});
  const std::string changes = run({"changes", "--students"});
  EXPECT_EQ(changes,
            "1001\tMUSTAFA ÖZTÜRK\tALMANCA çıkarıldı\n"
            "1011\tŞEYMA POLAT\tMÜZİK çıkarıldı\n"
            "1021\tEMRE DEMİR\tALMANCA çıkarıldı\n");
  // The teachers were never handed their programmes: nothing is told of them.
  EXPECT_EQ(run({"changes"}), changes);

  const auto list = tmp / "degisenler.xlsx";
  EXPECT_NE(run({"change-list", list.string()}).find("3 kişi listelendi"), std::string::npos);

  const auto reprint = tmp / "degisenler.pdf";
  EXPECT_EQ(run({"print", "--students", "--changed", "--pdf", reprint.string()}), "3\n");
  ASSERT_EQ(PdfPages(reprint), 3);
  EXPECT_NE(PdfText(reprint, 1).find("Değişti: ALMANCA çıkarıldı"), std::string::npos);
  EXPECT_NE(PdfText(reprint, 1).find("MUSTAFA ÖZTÜRK"), std::string::npos);
  EXPECT_EQ(run({"changes"}), "Değişiklik yok.\n");
  EXPECT_EQ(run({"print", "--students", "--changed", "--pdf", reprint.string()}),
            "Değişiklik yok.\n");

  // The timetable workbook hands out every programme, the teachers' too.
  run({"export-xlsx", (tmp / "program.xlsx").string()});
  run({"unchoose", "1031", "ALMANCA"});
  EXPECT_EQ(Lines(run({"changes", "--students"})), 1);
}

}  // namespace
}  // namespace tabloria::testing
