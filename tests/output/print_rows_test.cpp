// The rows of a programme page, the preview's opening rules and list, and the printing choices.
#include "output/print_rows.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "output/print_session.h"
#include "print_school.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

// These tests work in memory only: the folder does not exist, and no test here loads or saves.
// Rows, page contents, lists and searches are all read from the school built in the constructor,
// which a test may alter first.
class PrintRows : public ::testing::Test {
 protected:
  PrintRows() : io(Folders::Under("/nonexistent")), school(io) {}
  // Must stay declared before school, because members are constructed in declaration order and
  // school fills io.
  TIOObj io;
  PrintSchool school;
};

// Compares the whole vector, so an extra row, a missing one or a changed order fails as well as a
// wrong cell. Monday's hours 1, 2 and 9 come before Tuesday's hour 3.
TEST_F(PrintRows, StudentRowsGoDayByDayWithLessonCutAtPlusAndEmptyMissingTeacherAndRoom) {
  const std::vector<PrintRow> want = {
      {"Pazartesi 1.DERS", "MATEMATİK-1", "AYŞE ÇELİK", "LAB-İ"},
      {"Pazartesi 2.DERS", "RESİM-1", "", ""},
      {"Pazartesi 9.DERS", "MATEMATİK-1", "AYŞE ÇELİK", "LAB-İ"},
      {"Salı 3.DERS", "MATEMATİK-1", "AYŞE ÇELİK", "LAB-İ"},
  };
  EXPECT_EQ(CollectRows(io, PrintKind::Students, school.students[1]), want);
}

// A teacher's row also has four cells, but the start time takes the second one and the teacher's
// own name is left out.
TEST_F(PrintRows, TeacherRowsShowTheStartTimeOfTheLessonHour) {
  const std::vector<PrintRow> want = {
      {"Pazartesi 1.DERS", "08:30", "MATEMATİK-1", "LAB-İ"},
      {"Pazartesi 9.DERS", "14:00", "MATEMATİK-1", "LAB-İ"},
      {"Salı 3.DERS", "10:10", "MATEMATİK-1", "LAB-İ"},
  };
  EXPECT_EQ(CollectRows(io, PrintKind::Teachers, school.ayse), want);
  EXPECT_TRUE(CollectRows(io, PrintKind::Teachers, school.ali).empty());  // group not placed
  // An unknown record number gives no rows instead of an error.
  EXPECT_TRUE(CollectRows(io, PrintKind::Students, 999).empty());
}

// With every slot pointing at hour 1, one choice of the student fills 7 * 18 = 126 rows.
TEST_F(PrintRows, AnHourRepeatedOverTheWholeWeekGivesEveryOneOfItsSlots) {
  for (int d = 1; d <= 7; ++d) {
    for (int h = 1; h <= 18; ++h) io.Table.WeekMap[d][h] = 1;
  }
  const std::vector<PrintRow> rows = CollectRows(io, PrintKind::Students, school.students[0]);
  // Has to stop the test on failure, since the checks below index into the rows.
  ASSERT_EQ(rows.size(), 126u);
  // Index 60 is 3 * 18 + 6: three full days are passed, then six hours, which gives the seventh
  // hour of the fourth day.
  EXPECT_EQ(rows[60][0], "Perşembe 7.DERS");  // the 61st row
  EXPECT_EQ(rows.back()[0], "Pazar 18.DERS");
}

// The two bad entries on day 4 lie on either side of the valid range and add no row. A choice
// whose group cannot be found is treated differently: its slot keeps a row, with the other three
// cells empty.
TEST_F(PrintRows, DamagedWeekMapEntriesAndVanishedGroupsDoNotReachOutsideTheTables) {
  io.Table.WeekMap[4][1] = 61;
  io.Table.WeekMap[4][2] = -3;
  io.Students.Find(school.students[0])->TB[2] = 3599;  // no such group
  const std::vector<PrintRow> rows = CollectRows(io, PrintKind::Students, school.students[0]);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (PrintRow{"Pazartesi 2.DERS", "", "", ""}));
}

TEST_F(PrintRows, PageContentHoldsHeadingPersonBlockAndTitle) {
  ProgType p{};
  // The record carries the current programme's number, which ties its year and name to the heading
  // checked below.
  p.No = io.CurrentProgNo;
  p.EduYear.set("2024-2025");
  p.Name.set("SEÇMELİ DERSLER");
  io.Progs.AppendRecord(p);
  io.Progs.Reindex();
  const PageContent c =
      MakePageContent(io, PrintKind::Students, school.students[0], "GÜZ", "16.12.2024");
  EXPECT_EQ(c.heading[1], "ŞİŞLİ KAYMAKAMLIĞI");
  EXPECT_EQ(c.heading[3], "2024-2025  SEÇMELİ DERSLER");
  EXPECT_EQ(c.person, (std::vector<std::pair<std::string, std::string>>{
                          {"ÖĞRENCİ NO", "1001"}, {"ADI SOYADI", "ÖMER ÜNAL"}, {"SINIFI", "9-Ğ"}}));
  EXPECT_EQ(c.title, "GÜZ PROGRAMINIZ");
  EXPECT_EQ(c.signature[1], "Gülşen IŞIK");
  // A teacher's person block holds the name alone, without the number and class lines of a
  // student.
  const PageContent t = MakePageContent(io, PrintKind::Teachers, school.ayse, "", "");
  EXPECT_EQ(t.person,
            (std::vector<std::pair<std::string, std::string>>{{"ADI SOYADI", "AYŞE ÇELİK"}}));
}

// The same view is filled twice. Two rows after the second call, not four, show that filling
// replaces the earlier list. Rows count from 1.
TEST_F(PrintRows, TeacherListHoldsOnlyTeachersWithAWeeklyLoad) {
  TViewObj view;
  FillPrintList(io, PrintKind::Teachers, view);
  ASSERT_EQ(view.RowCount(), 2);
  EXPECT_EQ(view.RecordAt(1), school.ayse);
  EXPECT_EQ(view.RecordAt(2), school.ali);
  EXPECT_EQ(view.ExtraAt(1), 1);
  EXPECT_EQ(view.entity, EntityKind::Teacher);
  FillPrintList(io, PrintKind::Students, view);
  ASSERT_EQ(view.RowCount(), 2);
  EXPECT_EQ(view.RecordAt(2), school.students[1]);
  EXPECT_TRUE(PreviewOpens(io, PrintKind::Teachers));
}

// The result is the person's record number, or 0 when nobody matches. Empty text finds nobody,
// although every name would begin with it.
TEST_F(PrintRows, SearchTakesDigitsAsAWholeNumberAndLettersAsTheStartOfAName) {
  struct Case {
    PrintKind kind;
    const char* text;
    int want;
  };
  const Case cases[] = {
      {PrintKind::Students, "1002", school.students[1]},
      {PrintKind::Students, "100", 0},  // a number is never matched by its beginning
      {PrintKind::Students, "İP", school.students[1]},
      {PrintKind::Students, "ÖMER ÜNAL", school.students[0]},
      {PrintKind::Students, "ömer", 0},  // names are stored upper case
      {PrintKind::Students, "", 0},
      {PrintKind::Teachers, "AL", school.ali},
      {PrintKind::Teachers, "1001", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindInPrintList(io, c.kind, c.text), c.want) << c.text;
  }
}

// The same data object is checked empty and then filled by the school, so the people alone make
// the three entries open.
TEST(PrintMenu, ProgrammesAndTheChoiceSheetNeedPeopleTheWorkbooksDoNot) {
  TIOObj io(Folders::Under("/nonexistent"));
  using enum PrintMenuEntry;
  for (PrintMenuEntry e : {TeacherProgrammes, StudentProgrammes, ChoiceSheet}) {
    EXPECT_FALSE(PrintMenuEntryOpens(io, e)) << static_cast<int>(e);
  }
  EXPECT_TRUE(PrintMenuEntryOpens(io, ExcelExport));
  EXPECT_TRUE(PrintMenuEntryOpens(io, Attendance));
  PrintSchool school(io);
  for (PrintMenuEntry e : {TeacherProgrammes, StudentProgrammes, ChoiceSheet}) {
    EXPECT_TRUE(PrintMenuEntryOpens(io, e)) << static_cast<int>(e);
  }
}

// Rows count from 1 in a list of five. A current row outside it, such as 0 or 6, prints nothing,
// while All ignores the current row.
TEST(PrintChoices, EachChoicePrintsItsRows) {
  struct Case {
    PrintChoice choice;
    int current;
    std::vector<int> want;
  };
  const Case cases[] = {
      {PrintChoice::Selection, 3, {3}},       {PrintChoice::FromSelection, 3, {3, 4, 5}},
      {PrintChoice::All, 3, {1, 2, 3, 4, 5}}, {PrintChoice::FromSelection, 5, {5}},
      {PrintChoice::Selection, 0, {}},        {PrintChoice::FromSelection, 6, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowsToPrint(5, c.choice, c.current), c.want)
        << static_cast<int>(c.choice) << " row " << c.current;
  }
}

// Opening the preview on a program on disk: what changes in memory and what reaches the files.
class PreviewOpening : public ::testing::Test {
 protected:
  PreviewOpening() : io(Folders::Under(home.path())) {
    io.folders.CreateMissing();
    io.LoadAll();  // fresh settings: LeftMargin 100
  }
  // Reads the files into a second object, so that a check sees what was saved and not what io
  // holds in memory.
  TIOObj Reload() {
    TIOObj again(Folders::Under(home.path()));
    again.LoadAll();
    return again;
  }
  // Declared before io, whose initialiser needs the path.
  TempDir home;
  TIOObj io;
};

TEST_F(PreviewOpening, FreshLeftMarginBecomesEightAndIsSaved) {
  ApplyPreviewOpening(io);
  EXPECT_EQ(io.Option.LeftMargin, 8);
  EXPECT_EQ(Reload().Option.LeftMargin, 8);
}

// The font size is changed in memory only as a probe: had the options been written, Reload would
// give 11 instead of 8.
TEST_F(PreviewOpening, OtherLeftMarginsStayAndOptionsAreNotWritten) {
  io.Option.LeftMargin = 12;
  io.Option.FontSize = 11;
  ApplyPreviewOpening(io);
  EXPECT_EQ(io.Option.LeftMargin, 12);
  EXPECT_EQ(Reload().Option.LeftMargin, 100);  // option.tbr untouched
  EXPECT_EQ(Reload().Option.FontSize, 8);
}

// Only the exact text counts, so a longer number, a small letter or a leading space leaves the
// times alone. Entry 60 holds the title, not a time, and is replaced where the others are emptied.
TEST_F(PreviewOpening, FirstPeriodTimeS1ClearsTimesAndSetsTheTitleTableIsAlwaysSaved) {
  struct Case {
    const char* first;
    bool cleared;
  };
  for (const Case& c : {Case{"S-1", true}, Case{"S-10", false}, Case{"s-1", false},
                        Case{" S-1", false}, Case{"", false}}) {
    // Set afresh in each round, because a clearing round empties them.
    io.Table.PeriodTime[1].set(c.first);
    io.Table.PeriodTime[18].set("16:40");
    io.Table.PeriodTime[59].set("X");
    io.Table.PeriodTime[60].set("ESKİ");
    ApplyPreviewOpening(io);
    const TIOObj disk = Reload();
    // Memory and disk must agree in the uncleared cases too, which shows that the table is saved
    // either way.
    for (const TIOObj* t : {static_cast<const TIOObj*>(&io), &disk}) {
      const auto& times = t->Table.PeriodTime;
      EXPECT_EQ(times[1].get(), c.cleared ? "" : c.first) << c.first;
      EXPECT_EQ(times[18].get(), c.cleared ? "" : "16:40") << c.first;
      EXPECT_EQ(times[59].get(), c.cleared ? "" : "X") << c.first;
      EXPECT_EQ(times[60].get(), c.cleared ? "SEÇMELİ DERS" : "ESKİ") << c.first;
    }
  }
}

}  // namespace
}  // namespace tabloria::testing

namespace tabloria::testing {
namespace {

// The cut counts characters, not bytes: "BAHAR DÖNEMİ" is 5 + 1 + 6 = 12, with Ö and İ as one
// each.
TEST_F(PreviewOpening, EditsAreTakenOverTitleCutToTwelveAndOnlyTheTableWritten) {
  TakeOverPreviewEdits(io, "Liberation Serif", "11", "6", "BAHAR DÖNEMİ 2025");
  EXPECT_EQ(io.Option.PrintFont.get(), "Liberation Serif");
  EXPECT_EQ(io.Option.FontSize, 11);
  EXPECT_EQ(io.Option.LeftMargin, 6);
  const TIOObj disk = Reload();
  EXPECT_EQ(disk.Table.PeriodTime[60].get(), "BAHAR DÖNEMİ");
  EXPECT_EQ(disk.Option.FontSize, 8);  // the settings wait for SaveAll

  // An empty font size becomes 0 and raises no error, unlike a malformed margin.
  TakeOverPreviewEdits(io, "Arial", "", "6", "");
  EXPECT_EQ(io.Option.FontSize, 0);
}

// The edits are applied in order: font, size, margin, title, table. The exception therefore leaves
// the new font and size in memory, while the title stays old there and on disk.
TEST_F(PreviewOpening, AMarginThatIsNoWholeNumberStopsBeforeTheTitleAndTheTable) {
  io.Table.PeriodTime[60].set("ESKİ");
  io.SaveTable();
  EXPECT_THROW(TakeOverPreviewEdits(io, "Verdana", "10", "8,5", "YENİ"), std::invalid_argument);
  EXPECT_EQ(io.Option.PrintFont.get(), "Verdana");
  EXPECT_EQ(io.Option.FontSize, 10);
  EXPECT_EQ(io.Table.PeriodTime[60].get(), "ESKİ");
  EXPECT_EQ(Reload().Table.PeriodTime[60].get(), "ESKİ");
}

// Box i goes to entry i + 1, so times[17] becomes the eighteenth hour. A null pointer means the
// dialog was cancelled: the times stay, but the table is still written, which is how the title set
// in between reaches the disk.
TEST_F(PreviewOpening, HoursDialogStoresItsBoxesOnTamamAndWritesTheTableEitherWay) {
  std::vector<std::string> times(18);
  times[0] = "08:30";
  times[17] = "17:20";
  TakeOverPeriodTimes(io, &times);
  EXPECT_EQ(Reload().Table.PeriodTime[1].get(), "08:30");
  EXPECT_EQ(Reload().Table.PeriodTime[18].get(), "17:20");
  io.Table.PeriodTime[60].set("GÜZ");
  TakeOverPeriodTimes(io, nullptr);  // "İptal"
  EXPECT_EQ(Reload().Table.PeriodTime[1].get(), "08:30");
  EXPECT_EQ(Reload().Table.PeriodTime[60].get(), "GÜZ");
}

// With room for option.tbr but not for table.tbr (a disk that fills up), opening the preview
// leaves both files as they were: never new settings beside an old timetable.
TEST_F(PreviewOpening, AFullDiskLeavesBothSettingsFilesOld) {
  const std::filesystem::path folder = io.ProgramFolder;
  const std::string option = ReadFileBytes(folder / "option.tbr");
  const std::string table = ReadFileBytes(folder / "table.tbr");
  // These two sizes make the test meaningful: under the 8192 byte limit the options file fits and
  // the table does not.
  ASSERT_LT(option.size(), 8192u);
  ASSERT_GT(table.size(), 8192u);
  io.Table.PeriodTime[1].set("S-1");  // both files change
  // The limit is set in a child process, because it would otherwise hold for the rest of the test
  // run.
  const pid_t pid = fork();
  if (pid == 0) {
    // By default this signal ends the process. Ignored, it lets the oversized write fail with an
    // error that the saving code can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      ApplyPreviewOpening(io);
    } catch (const DataError&) {
      // Leaves at once, without running the fixture's destructors in the child, as the parent
      // still reads the folder. Status 3 tells a reported data error from a save that went
      // through.
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the writes did not fail";
  EXPECT_TRUE(ReadFileBytes(folder / "option.tbr") == option);
  EXPECT_TRUE(ReadFileBytes(folder / "table.tbr") == table);
}

}  // namespace
}  // namespace tabloria::testing
