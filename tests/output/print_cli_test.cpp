// tabloria-cli print on a program folder: the PDF it writes, read back with pdftotext, and what
// opening the preview leaves in the files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDate>
#include <QLocale>
#include <csignal>
#include <fstream>

#include "print_school.h"
#include "print_test_support.h"
#include "support/cli_runner.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

class PrintCli : public ::testing::Test {
 protected:
  void SetUp() override {
    TIOObj io = Open();
    PrintSchool school(io);
    ayse = school.ayse;
    io.Option.LeftMargin = 100;  // as fresh settings have it
    ProgType& p = io.Progs.items.front();
    p.EduYear.set("2024-2025");
    p.Name.set("SEÇMELİ DERSLER");
    io.SaveAll();
  }
  TIOObj Open() {
    TIOObj io(Folders::Under(home.path()));
    io.folders.CreateMissing();
    io.LoadAll();
    return io;
  }
  CliRun Print(std::vector<std::string> args) {
    args.insert(args.begin(), "print");
    args.insert(args.end(), {"--pdf", pdf.string()});
    return RunCli(home.path(), args);
  }

  TempDir home;
  TempDir out;
  std::filesystem::path pdf = out / "programlar.pdf";
  int ayse = 0;
};

TEST_F(PrintCli, AllStudentsGiveOnePagePerStudentWithHeadingPersonBlockAndRows) {
  const CliRun r = Print({"--students"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "2\n");
  ASSERT_EQ(PdfPages(pdf), 2);
  struct Page {
    const char *number, *name;
  };
  const Page pages[] = {{"1001", "ÖMER ÜNAL"}, {"1002", "İPEK ĞÜLER"}};
  for (int i = 0; i < 2; ++i) {
    const std::string text = PdfText(pdf, i + 1);
    EXPECT_EQ(FirstOutOfOrder(
                  text, {"T.C.\n", "ŞİŞLİ KAYMAKAMLIĞI\n", "ÇAĞLAYAN ÖĞÜTÇÜ LİSESİ\n",
                         "2024-2025 SEÇMELİ DERSLER\n",
                         std::string("ÖĞRENCİ NO : ") + pages[i].number + "\n",
                         std::string("ADI SOYADI : ") + pages[i].name + "\n", "SINIFI : 9-Ğ\n",
                         "2. DÖNEM PROGRAMINIZ\n", "DERS ZAMANI DERSİN ADI ÖĞRETMENİ DERSLİK\n",
                         "Pazartesi 1.DERS MATEMATİK-1 AYŞE ÇELİK LAB-İ\n",
                         "Pazartesi 2.DERS RESİM-1\n", "Salı 3.DERS"}),
              "")
        << text;
    EXPECT_EQ(CountOf(text, "ÖĞRENCİ NO"), 2);  // "Çift Yazdır" is on at first
  }
  EXPECT_NE(PdfFonts(pdf).find("LiberationSans"), std::string::npos);
  EXPECT_EQ(Open().Option.LeftMargin, 8);  // the preview's opening rule reached option.tbr
}

// The page's date is Turkish on a machine without a Turkish locale, and Qt's own notes never reach
// the terminal.
TEST_F(PrintCli, ThePageDateIsTurkishWhateverTheSystemLocale) {
  ScopedEnv lang("LANG", "C");
  ScopedEnv all("LC_ALL", "C");
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);  // Qt warns of a missing runtime folder
  const CliRun r = Print({"--students", "--only", "1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string today =
      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
  const std::string text = PdfText(pdf, 1);
  EXPECT_NE(text.find(today), std::string::npos) << text;
  const QString english_month =
      QLocale::c().monthName(QDate::currentDate().month(), QLocale::ShortFormat);
  EXPECT_EQ(text.find(english_month.toStdString() + " "), std::string::npos) << text;
}

TEST_F(PrintCli, ChoicesPrintFromARowOrOneRowOfTheList) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> people;  // one per page, in order
  };
  const Case cases[] = {
      {{"--teachers"}, {"AYŞE ÇELİK", "ALİ ŞAHİN"}},  // no page for a teacher without load
      {{"--teachers", "--from", "2"}, {"ALİ ŞAHİN"}},
      {{"--students", "--only", "2"}, {"İPEK ĞÜLER"}},
      {{"--students", "--from", "1", "--single"}, {"ÖMER ÜNAL", "İPEK ĞÜLER"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(pdf);
    const CliRun r = Print(c.args);
    ASSERT_EQ(r.exit_code, 0) << c.args[0] << r.err;
    ASSERT_EQ(PdfPages(pdf), static_cast<int>(c.people.size())) << c.args.size();
    for (size_t i = 0; i < c.people.size(); ++i) {
      const std::string text = PdfText(pdf, static_cast<int>(i) + 1);
      EXPECT_NE(text.find("ADI SOYADI : " + c.people[i] + "\n"), std::string::npos) << text;
      EXPECT_EQ(CountOf(text, "ADI SOYADI"), c.args.back() == "--single" ? 1 : 2);
    }
  }
}

TEST_F(PrintCli, OldPeriodPlaceholderIsClearedAndTitledBeforePrinting) {
  {
    TIOObj io = Open();
    io.Table.PeriodTime[1].set("S-1");
    io.SaveAll();
  }
  ASSERT_EQ(Print({"--teachers", "--only", "1"}).exit_code, 0);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("SEÇMELİ DERS PROGRAMINIZ\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Pazartesi 9.DERS MATEMATİK-1 LAB-İ\n"), std::string::npos) << text;
  const TIOObj io = Open();
  EXPECT_EQ(io.Table.PeriodTime[9].get(), "");
  EXPECT_EQ(io.Table.PeriodTime[60].get(), "SEÇMELİ DERS");
}

// The exit status of the print run when no file may grow beyond limit bytes (a disk that fills up
// part-way through the PDF); the limit passes to the CLI with the process.
int PrintOnFullDisk(const std::filesystem::path& home, const std::filesystem::path& pdf,
                    rlim_t limit) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(RunCli(home, {"print", "--students", "--pdf", pdf.string()}).exit_code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string BytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Forty students give a PDF larger than any data file, so that the disk fills up while the PDF
// is written and not while the settings are saved before it.
TEST(PrintCliFullDisk, APdfThatDoesNotFitLeavesThePreviousFileWhole) {
  TempDir home, out;
  const std::filesystem::path pdf = out / "programlar.pdf";
  ASSERT_EQ(RunCli(home.path(), {"init"}).exit_code, 0);
  ASSERT_EQ(RunCli(home.path(), {"demo", "--students", "40", "--seed", "5"}).exit_code, 0);
  ASSERT_EQ(RunCli(home.path(), {"otomat"}).exit_code, 0);
  ASSERT_EQ(RunCli(home.path(), {"print", "--students", "--pdf", pdf.string()}).exit_code, 0);
  const auto full = static_cast<rlim_t>(std::filesystem::file_size(pdf));
  ASSERT_EQ(RunCli(home.path(), {"print", "--students", "--only", "2", "--pdf", pdf.string()})
                .exit_code,
            0);
  const std::string previous = BytesOf(pdf);
  constexpr rlim_t kDataFiles = 64 * 1024;  // room for every data file and the log
  ASSERT_GT(full, 2 * kDataFiles);
  for (int level = 1; level <= 6; ++level) {
    // From a sixth of the PDF to all of it but one byte.
    const rlim_t limit = std::max(kDataFiles, full * level / 6 - (level == 6 ? 1 : 0));
    EXPECT_EQ(PrintOnFullDisk(home.path(), pdf, limit), 1) << "level " << level;
    EXPECT_TRUE(BytesOf(pdf) == previous) << "level " << level;
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(out.path())) ++files;
    EXPECT_EQ(files, 1) << "a partial file is left at level " << level;
  }
}

TEST_F(PrintCli, RefusalsAndUsageErrorsWriteNoFile) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
  };
  const Case cases[] = {
      {{"--students", "--only", "3"}, 1},
      {{"--teachers", "--from", "0"}, 1},
      {{"--students", "--teachers"}, 2},
      {{"--students", "--from", "1", "--only", "1"}, 2},
      {{"--only", "1"}, 2},
  };
  for (const Case& c : cases) {
    const CliRun r = Print(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back() << r.err;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << c.args.back();
  }
  TempDir empty;
  const CliRun r = RunCli(empty.path(), {"print", "--students", "--pdf", pdf.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace tabloria::testing
