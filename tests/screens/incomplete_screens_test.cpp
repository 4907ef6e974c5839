// The incomplete-case lists (TNullForm, TReportForm) and the class workbook screens
// (TDataLoadForm, TDataReportForm), driven through their widgets.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "data/choices.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "list_screen_helpers.h"
#include "output/import_class_workbooks.h"
#include "output/workbook_check.h"
#include "screens/school/data_load_form.h"
#include "screens/school/data_report_form.h"
#include "screens/school/null_form.h"
#include "screens/school/report_form.h"
#include "screens/school/st_le_form.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::Column;
using testing::ModalAnswer;

// Class 9-A with clc 4: ALİ chose 4 hours, CAN 2; EDA has no class and chose 6 hours (the lessons
// in list order: MÜZİK, RESİM, TİYATRO).
class IncompleteScreenTest : public testing::ScreenTest {
 protected:
  IncompleteScreenTest() {
    // 9-A asks for 4 hours and each lesson below counts 2. ALİ's two lessons give 2+2=4, which
    // fills the class, while CAN's single lesson leaves him 2 short.
    SaveNewClass(io, "9-A", 4);
    ali = SaveNewStudent(io, "1", "ALİ", "9-A").no;
    can = SaveNewStudent(io, "2", "CAN", "9-A").no;
    eda = SaveNewStudent(io, "3", "EDA", "9-A").no;
    // EDA is saved into 9-A like the others, then her class is cleared straight in the store. The
    // lookup comes after all three saves, so the pointer is used at once and not kept.
    io.Students.Find(eda)->Clss = 0;
    SaveNewLesson(io, "RESİM", "RS", 2);
    SaveNewLesson(io, "MÜZİK", "MZ", 2);
    SaveNewLesson(io, "TİYATRO", "TY", 2);
    resim = LessonNoByName(io, "RESİM"), muzik = LessonNoByName(io, "MÜZİK");
    for (int l : {resim, muzik}) AddChoiceAlways(io, ali, l);
    AddChoiceAlways(io, can, resim);
    // EDA's choices are added in list order, while ALİ's go in as RESİM, then MÜZİK. The report
    // test sees this difference in the order of its rows.
    for (const LessonType& l : io.Lessons.items) AddChoiceAlways(io, eda, l.No);
  }
  // Member initialisers run before the constructor body, so the engine is bound to io while the
  // store is still empty, and it must see the records added afterwards.
  TEngine engine{io};
  int ali = 0, can = 0, eda = 0, resim = 0, muzik = 0;
};

// With no number typed the list compares each student's chosen hours with the class's 4, and only
// CAN's 2 falls short. With 3 typed it looks for loads above 3 instead: ALİ's 4 passes and CAN's 2
// does not. EDA's 6 would pass too, but a student without a class is left out.
TEST_F(IncompleteScreenTest, NullFormListsMissingClassHoursOrLoadsAboveTheNumber) {
  TNullForm screen(io);
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(Column(screen.StudentGrid(), 2), (QStringList{"CAN"})) << "ALİ fills clc 4";
  testing::TypeText(screen.NumberEd(), "3");
  EXPECT_EQ(Column(screen.StudentGrid(), 2), (QStringList{"ALİ"})) << "EDA has no class";
  EXPECT_TRUE(screen.GoBtn()->isEnabled());
  testing::Retype(screen.NumberEd(), "9");
  EXPECT_TRUE(Column(screen.StudentGrid(), 2).isEmpty());
  // Once the list is empty, no earlier selection may survive. StudentNo falls back to 0, the
  // number that stands for no record, and GoBtn has nobody to go to.
  EXPECT_EQ(screen.StudentNo(), 0);
  EXPECT_FALSE(screen.GoBtn()->isEnabled());
  EXPECT_FALSE(screen.ExportBtn()->isEnabled()) << "no grid export was given";
  screen.close();
}

TEST_F(IncompleteScreenTest, ReportFormListsEachOpenedLessonAStudentSitsInNoGroupOf) {
  // A lesson counts as opened once it has a group. Nobody is placed in these two groups, so each
  // choice of RESİM or MÜZİK gives a row: two for ALİ, one for CAN and two for EDA.
  AddGroup(io, resim);
  AddGroup(io, muzik);  // TİYATRO stays without group: not listed
  TReportForm screen(io, engine);
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(screen.windowTitle(), "ReportForm");
  EXPECT_EQ(Column(screen.StGrid(), 2), (QStringList{"ALİ", "ALİ", "CAN", "EDA", "EDA"}));
  // Within one student the rows follow the order in which the choices were added, not the lesson
  // list: RESİM before MÜZİK for ALİ, the reverse for EDA.
  EXPECT_EQ(Column(screen.StGrid(), 4), (QStringList{"RESİM", "MÜZİK", "RESİM", "MÜZİK", "RESİM"}));
  EXPECT_EQ(Column(screen.StGrid(), 5)[0], "2");
  // ClickRow counts from 1 because row 0 holds the captions, while the lists from Column start at
  // 0 with the first record. Row 2 is therefore ALİ's second entry, MÜZİK.
  ClickRow(screen.StGrid(), 2);
  EXPECT_EQ(screen.StNo(), ali);
  EXPECT_EQ(screen.LeNo(), muzik);
  screen.CancelChoiceBtn()->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_FALSE(HasChoice(io, ali, muzik));
  // Only the selected pair of student and lesson may go. ALİ's other choice, which was listed just
  // above it, has to survive.
  EXPECT_TRUE(HasChoice(io, ali, resim));
}

// The students still have their choices here, but no lesson has a group, so nothing counts as
// unplaced. The button must then leave the screen open instead of accepting it, which is why the
// test closes it itself.
TEST_F(IncompleteScreenTest, ReportFormWithNothingUnplacedDoesNothing) {
  TReportForm screen(io, engine);
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(screen.StNo(), 0);
  screen.CancelChoiceBtn()->click();
  EXPECT_TRUE(screen.isVisible());
  screen.close();
}

class IncompleteWiringTest : public testing::MainWindowTest {};

TEST_F(IncompleteWiringTest, EksikAtamalarOpensTheListAndGitSelectsTheStudent) {
  ASSERT_TRUE(OpenSignedIn("123456"));
  SaveNewClass(io, "9-A", 4);
  SaveNewStudent(io, "1", "ALİ", "9-A");
  const int can = SaveNewStudent(io, "2", "CAN", "9-A").no;
  // One lesson of 4 hours is enough to fill 9-A for ALİ. CAN has chosen nothing, so he alone is
  // listed and GoBtn can be clicked without picking a row first.
  SaveNewLesson(io, "RESİM", "RS", 4);
  AddChoiceAlways(io, io.Students.items[0].No, LessonNoByName(io, "RESİM"));
  auto& choices = screens.Get<TStLeForm>();
  ASSERT_TRUE(testing::ShowActive(&choices));
  EXPECT_EQ(choices.StudentNo(), io.Students.items[0].No);
  ASSERT_TRUE(choices.MissingBtn()->isEnabled());
  // The answer has to be in place before MissingBtn is clicked, because the list is modal and the
  // click returns only after it has closed.
  ModalAnswer go("TNullForm", [](QDialog* d) { d->findChild<QPushButton*>("GoBtn")->click(); });
  choices.MissingBtn()->click();
  EXPECT_EQ(choices.StudentNo(), can);
  choices.close();
}

// Two classes and workbooks in a folder: 9-A's lists ALİ (number 1) and a new DENİZ; 9-B's lists
// CAN, who is in 9-A now. EDA is in no workbook.
class ClassWorkbookScreenTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so no test goes on without a
    // signed-in program.
    ASSERT_TRUE(OpenSignedIn("123456"));
    SaveNewClass(io, "9-A", 4);
    SaveNewClass(io, "9-B", 4);
    SaveNewStudent(io, "1", "ALİ YILMAZ", "9-A");
    SaveNewStudent(io, "2", "CAN SU", "9-A");
    SaveNewStudent(io, "3", "EDA KAYA", "9-A");
    folder = tmp.path() / "siniflar";
    std::filesystem::create_directories(folder);
    // Row 1 holds the captions and the columns are number, name and surname, which is where the
    // column settings 1, 2 and 3 in the tests come from.
    WriteBook("9a.xlsx", "[['No','Ad','Soyad'],[1,'ALİ','YILMAZ'],[4,'DENİZ','AK']]");
    WriteBook("9b.xlsx", "[['No','Ad','Soyad'],[2,'CAN','SU']]");
  }
  void WriteBook(const char* name, const std::string& rows) {
    // The rows are pasted into the script as source, so they must form a valid Python list of
    // lists. The path travels as an argument and needs no quoting.
    testing::RunPython("import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\nfor r in " +
                           rows + ":\n    ws.append(r)\nwb.save(sys.argv[1])\n",
                       {(folder / name).string()});
  }
  // Double clicks file f while class row r is current.
  void Assign(TDataLoadForm& s, int r, int f) {
    // The class row is made current, then the file, and the last click on the same row makes the
    // assignment. Class rows count from 1 below the captions, files from 0.
    ClickRow(s.ClssGrid(), r);
    s.FileList()->setCurrentRow(f);
    ClickRow(s.ClssGrid(), r, 1, true);
  }
  std::filesystem::path folder;
};

TEST_F(ClassWorkbookScreenTest, WorkbooksAreGivenOnceAndTheImportReportsWhatChanged) {
  auto& load = screens.Get<TDataLoadForm>();
  ASSERT_TRUE(testing::ShowActive(&load));
  load.ShowFolder(folder);
  ASSERT_EQ(load.FileList()->count(), 2);
  testing::Retype(load.NumberColEd(), "1");
  testing::Retype(load.NameColEd(), "2");
  testing::Retype(load.SurnameColEd(), "3");
  // A typed column number reaches io.Option at once, with no confirming step between.
  EXPECT_EQ(io.Option.NameCol, 2);
  Assign(load, 1, 0);  // 9-A: 9a.xlsx
  Assign(load, 2, 0);  // 9-B: 9a.xlsx again: refused
  EXPECT_EQ(Column(load.ClssGrid(), 2)[1], "");
  Assign(load, 1, 1);  // 9-A already has one: refused
  EXPECT_TRUE(Column(load.ClssGrid(), 2)[0].endsWith("9a.xlsx"));
  // The refused attempt above left 9-A's row current, so this clears 9-A's workbook. It also frees
  // 9a.xlsx, which can then be assigned again.
  load.DeleteBtn()->click();
  EXPECT_EQ(Column(load.ClssGrid(), 2)[0], "");
  Assign(load, 1, 0);
  Assign(load, 2, 1);
  EXPECT_TRUE(Column(load.ClssGrid(), 2)[1].endsWith("9b.xlsx"));

  // It starts at -1 so that the later check for 0 can't pass unless the report was really opened.
  int missing_rows = -1;
  QStringList added, moved_from, missing;
  ModalAnswer report("TDataReportForm", [&](QDialog* d) {
    auto* r = qobject_cast<TDataReportForm*>(d);
    // The three lists are copied before the deletion, since deleting EDA empties the missing list.
    // ALİ matches by number and name within his own class, so he appears in none of them.
    added = Column(r->AddedGrid(), 1);
    moved_from = Column(r->MovedGrid(), 3);
    missing = Column(r->MissingGrid(), 1);
    {
      // This answer lives only for the one confirmation, inside the answer to the report itself.
      // The click returns after the box is accepted, so the lines below see the list already
      // updated.
      ModalAnswer yes("TWarningForm", [](QDialog* w) { w->accept(); });
      r->DeleteBtn()->click();
    }
    missing_rows = r->MissingGrid()->view().RowCount();
    EXPECT_EQ(r->MissingCount()->text(), "0");
    EXPECT_FALSE(r->DeleteBtn()->isEnabled());
    // Closing the report is what lets the click on ImportBtn return.
    d->reject();
  });
  load.ImportBtn()->click();
  ASSERT_TRUE(report.fired());
  EXPECT_EQ(added, (QStringList{"DENİZ AK"}));
  EXPECT_EQ(moved_from, (QStringList{"9-A"})) << "CAN moved to 9-B";
  EXPECT_EQ(missing, (QStringList{"EDA KAYA"}));
  EXPECT_EQ(missing_rows, 0);
  EXPECT_EQ(StudentByNumberAndName(io, "3", "EDA KAYA"), 0) << "deleted";
  EXPECT_NE(StudentByNumberAndName(Reload(), "4", "DENİZ AK"), 0) << "the import was saved";
  load.close();
}

// The report runs the import when it shows; while it reads and applies, "Sil" is off and nothing
// of the previous run is selected, so no student can be deleted from under the import.
TEST_F(ClassWorkbookScreenTest, SilStaysOffWhileTheImportRunsAndForgetsTheLastRun) {
  io.Option.NumberCol = 1, io.Option.NameCol = 2, io.Option.SurnameCol = 3;
  ASSERT_EQ(AssignClassWorkbook(io, ClassNoByName(io, "9-A"), folder / "9a.xlsx"),
            AssignResult::Assigned);
  ASSERT_EQ(AssignClassWorkbook(io, ClassNoByName(io, "9-B"), folder / "9b.xlsx"),
            AssignResult::Assigned);
  const int eda = StudentByNumberAndName(io, "3", "EDA KAYA");
  auto& report = screens.Get<TDataReportForm>();
  report.SetPumpEvery(0);  // window events run at every step of the import
  report.show();
  // The first run ends with EDA selected and the button enabled. Without that leftover state,
  // finding nothing selected during the second run would prove nothing.
  ASSERT_EQ(report.S2No(), eda);
  ASSERT_TRUE(report.DeleteBtn()->isEnabled());
  report.hide();

  const QLabel* wait = report.findChild<QLabel*>("WaitLbl");
  int looks = 0;
  QTimer watch;
  // With interval 0 the timer fires whenever window events are processed, so it gets its look in
  // while the import is still inside show().
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // The wait label marks the time the import is running. Looks outside that time are skipped,
    // because a selected student is correct then.
    if (!wait->isVisibleTo(&report)) return;
    ++looks;
    EXPECT_FALSE(report.DeleteBtn()->isEnabled());
    EXPECT_EQ(report.S2No(), 0);
    EXPECT_EQ(report.MissingGrid()->view().RowCount(), 0);
    report.DeleteBtn()->click();  // as a user would try: nothing is asked, nothing deleted
  });
  ModalAnswer yes("TWarningForm", [](QDialog* w) { w->accept(); });
  // The box is expected not to come, so its absence must not count as a failure. If it did come it
  // would be accepted, and both fired() and the search for EDA would show the deletion.
  yes.Optional();
  // The timer starts first because show() returns only when the import has finished.
  watch.start();
  report.show();
  watch.stop();
  EXPECT_GT(looks, 0) << "the import was never watched while it ran";
  EXPECT_FALSE(yes.fired());
  EXPECT_NE(io.Students.Find(eda), nullptr);
  EXPECT_EQ(report.S2No(), eda) << "the list of this run";
  report.hide();
}

}  // namespace
}  // namespace tabloria
