// The Excel screens driven through their widgets: the workbooks they write are read back with
// openpyxl, the import screen reads a workbook written by openpyxl, and the file dialogs are
// answered like any modal dialog.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "app/demo_school.h"
#include "data/queries.h"
#include "engine/deletions.h"
#include "list_screen_helpers.h"
#include "output/print_school.h"
#include "output/programme_changes.h"
#include "output/workbook_check.h"
#include "screen_fixture.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/print/cn_print_form.h"
#include "screens/print/grid_exc_form.h"
#include "screens/print/le_print_form.h"
#include "screens/print/okul_exc_form.h"
#include "screens/print/print_menu_form.h"
#include "screens/print/super_exc_form.h"
#include "support/modal_helper.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

namespace fs = std::filesystem;
using testing::DumpWorkbook;
using testing::ModalAnswer;

QString Q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// Chooses file in the file dialog named dialog (as a user types a name and presses the button).
ModalAnswer ChooseFile(const char* dialog, const fs::path& file) {
  // The path is captured by value because the answer runs later, when the dialog opens, and by
  // then this function has returned. Keep the returned object in a local until the click that
  // opens the dialog is over.
  return ModalAnswer(dialog, [file](QDialog* d) {
    auto* f = qobject_cast<QFileDialog*>(d);
    // A failed ASSERT returns from this lambda alone, before f is dereferenced; the test body
    // carries on after it.
    ASSERT_NE(f, nullptr);
    f->selectFile(Q(file));
    d->accept();  // the dialog's own accept, as its button calls it
  });
}

// Reads the text of the next warning box into shown and closes it.
ModalAnswer ReadWarning(QStringList& shown) {
  // Texts are appended, so the length of shown tells how many boxes were answered through it. The
  // list is held by reference and has to outlive the returned answer.
  return ModalAnswer("TWarningForm", [&shown](QDialog* d) {
    shown << qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
    d->accept();
  });
}

// "Excel'e Aktar" with file typed into the save dialog; the messages shown afterwards.
QStringList ExportTo(TWorkbookScreen& screen, const fs::path& file) {
  // Declared before message, which refers to it, so it is destroyed after it. Both answers are in
  // place before the click because the save dialog and the box open, and are closed again, while
  // click() is still running.
  QStringList shown;
  ModalAnswer save = ChooseFile("SaveDialog1", file);
  ModalAnswer message = ReadWarning(shown);
  screen.ExcelBtn()->click();
  return shown;
}

// Gives the text of a cell on the zero-based sheet. An absent cell and one holding a number both
// come back as "", so numeric cells have to be compared on the JSON itself, as the weekly load in
// E3 is below.
std::string Cell(const nlohmann::json& book, int sheet, const char* cell) {
  const auto& c = book["sheets"][sheet]["cells"];
  return c.contains(cell) && c[cell]["v"].is_string() ? c[cell]["v"].get<std::string>() : "";
}

// Writes rows (a Python list literal) into worksheet 1 of a new workbook.
void WriteRows(const fs::path& file, const std::string& rows) {
  // rows is pasted into the script as source, so it must be valid Python, with None for a blank
  // cell. An empty list still uses up a worksheet row: the six at the head of kCourseRows push its
  // record down to row 7. The path travels as an argument and needs no quoting.
  testing::RunPython("import openpyxl, sys\nwb = openpyxl.Workbook()\nfor r in " + rows +
                         ":\n    wb.active.append(r)\nwb.save(sys.argv[1])\n",
                     {file.string()});
}

// Elective layout: A number, B name, F class text, J lesson.
const char* kElectiveRows = R"([['No', 'Ad', None, None, None, 'Sınıf', None, None, None, 'Ders'],
  [1001, 'ALİ VELİ', None, None, None, '9.SINIF/ A', None, None, None, 'MATEMATİK'],
  [1001, 'ALİ VELİ', None, None, None, '9.SINIF/ A', None, None, None, 'FİZİK'],
  [1002, 'AYŞE KAYA', None, None, None, '9.SINIF/ B', None, None, None, 'FİZİK']])";

// Course layout from row 7: A grade, B branch, D number, E name, G course, H its second part.
const char* kCourseRows = R"([[], [], [], [], [], [],
  ['11', 'A', None, 501, 'CAN', None, 'RESİM', 'ATÖLYE']])";

class ExcelScreensTest : public testing::MainWindowTest {
 protected:
  // Takes the data object as a parameter so that the same reading serves the live io and a copy
  // reloaded from disk. Names come in table order, which the callers' expected lists rely on.
  std::vector<std::string> LessonNames(const TIOObj& from) const {
    std::vector<std::string> out;
    for (const LessonType& l : from.Lessons.items) out.push_back(l.Lesson.get());
    return out;
  }
  // Receives the workbooks, apart from the program's own folder: tests can require it to be empty,
  // and writing into it leaves a snapshot of the program folder unchanged.
  testing::TempDir out;
};

TEST_F(ExcelScreensTest, PrintMenuEntriesOpenTheExportsAndEachWritesItsWorkbook) {
  testing::PrintSchool school(io);
  struct Case {
    PrintMenuEntry entry;
    const char* screen;
    const char* caption;
    // An empty string here means that the counter is not checked, not that the label must be
    // blank.
    QString counter;  // as the screen opens
    std::vector<std::string> sheets;
    const char* cell;
    std::string value;
  };
  const Case cases[] = {
      {PrintMenuEntry::ExcelExport,
       "TSuperExcForm",
       "EXCEL'E AKTAR",
       "",
       {"Ders Programı", "Öğrenci Listeleri", "Sınıf Duyuruları"},
       "A4",
       "SEÇMELİ DERSLER HAFTALIK DERS PROGRAMI"},
      // The month is typed in lower case and stored the Turkish way: i → İ.
      {PrintMenuEntry::Attendance,
       "TCnPrintForm",
       "DEVAMSIZLIK ÇİZELGELERİ",
       "Sayfa: 3",
       {"Devamsızlık Listeleri"},
       "A1",
       "MATEMATİK+FEN  (  1  )      EKİM  Devamsızlık Çizelgesi"},
      {PrintMenuEntry::ChoiceSheet,
       "TLePrintForm",
       "DERS SEÇİM ÇİZELGESİ",
       "Sayfa: 2",
       {"Ders Seçim Çizelgesi"},
       "C3",
       "ÖMER ÜNAL"},
  };
  auto& menu = screens.Get<TPrintMenuForm>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Typed without an extension: the dialog adds ".xlsx".
    const fs::path typed = out / c.screen;
    QStringList shown;
    QString counter;
    // Runs inside the menu button's click, while the export screen is open. The save dialog and
    // the closing message are answered one level deeper, within ExportTo, and reject() at the end
    // lets the menu's click return.
    ModalAnswer opened(c.screen, [&](QDialog* d) {
      auto* screen = qobject_cast<TWorkbookScreen*>(d);
      // Read before the export starts, since the expected text is the one the screen opens with.
      counter = screen->Panel()->CounterLabel()->text();
      if (auto* cn = qobject_cast<TCnPrintForm*>(d)) {
        EXPECT_EQ(cn->MonthEd()->text(), "EYLÜL");
        // The box opens with EYLÜL in it; it is emptied first so that the title holds just the
        // month typed here.
        cn->MonthEd()->clear();
        testing::TypeText(cn->MonthEd(), "ekim");
      }
      shown = ExportTo(*screen, typed);
      EXPECT_TRUE(screen->ExcelBtn()->isEnabled());
      d->reject();
    });
    menu.EntryBtn(c.entry)->click();
    EXPECT_EQ(opened.caption(), QString::fromUtf8(c.caption));
    if (!c.counter.isEmpty()) {
      EXPECT_EQ(counter, c.counter);
    }
    EXPECT_EQ(shown, QStringList{"Aktarma Tamamlandı"});
    // The extension is appended to the whole typed name: TCnPrintForm is written as
    // TCnPrintForm.xlsx.
    const fs::path written = fs::path(typed.string() + ".xlsx");
    ASSERT_TRUE(fs::exists(written));
    const nlohmann::json book = DumpWorkbook(written);
    for (size_t i = 0; i < c.sheets.size(); ++i) {
      EXPECT_EQ(book["sheets"][i]["name"], c.sheets[i]);
    }
    EXPECT_EQ(Cell(book, 0, c.cell), c.value);
  }
}

// A whole timetable workbook hands out every programme: each student's and each teaching
// teacher's is recorded and saved with the program. "Değişiklik Listesi" refuses until then, and
// afterwards lists whoever changed since.
TEST_F(ExcelScreensTest, TheTimetableWorkbookHandsOutEveryProgrammeForTheChangeList) {
  testing::PrintSchool school(io);
  // Saved before the export, so the comparison with the reloaded records further down can succeed
  // only if the export itself stored what it handed out.
  io.SaveAll();
  auto& menu = screens.Get<TPrintMenuForm>();
  const QString refused =
      testing::WarningOf([&] { menu.EntryBtn(PrintMenuEntry::ChangeList)->click(); });
  EXPECT_EQ(refused, QString::fromUtf8(kMsgNothingPublished));

  EXPECT_EQ(ExportTo(screens.Get<TSuperExcForm>(), out / "program.xlsx"),
            QStringList{"Aktarma Tamamlandı"});
  for (int s : school.students) {
    EXPECT_NE(io.Published.Find(PersonKind::Students, s), nullptr) << s;
  }
  EXPECT_NE(io.Published.Find(PersonKind::Teachers, school.ayse), nullptr);
  EXPECT_EQ(io.Published.Find(PersonKind::Teachers, school.idle), nullptr) << "teaches nothing";
  EXPECT_EQ(Reload().Published.Bytes(), io.Published.Bytes());
  // Compared straight after the hand-out, current and recorded programmes agree; this is the
  // baseline for the single change made next.
  EXPECT_EQ(SummaryOfChanges(io), kMsgNoChanges);

  {
    TEngine e(io);
    // students[1] is İPEK ĞÜLER, the person expected in row 2 of the list, with the dropped lesson
    // in column G.
    RemoveChoice(e, school.students[1], school.art);
  }
  const fs::path list = out / "degisenler.xlsx";
  QStringList shown;
  ModalAnswer opened("TChangeListForm", [&](QDialog* d) {
    shown = ExportTo(*qobject_cast<TWorkbookScreen*>(d), list);
    d->reject();
  });
  menu.EntryBtn(PrintMenuEntry::ChangeList)->click();
  EXPECT_EQ(opened.caption(), QString::fromUtf8("DEĞİŞİKLİK LİSTESİ"));
  EXPECT_EQ(shown, QStringList{"Aktarma Tamamlandı"});
  const nlohmann::json book = DumpWorkbook(list);
  EXPECT_EQ(Cell(book, 0, "C2"), "İPEK ĞÜLER");
  EXPECT_EQ(Cell(book, 0, "G2"), "RESİM çıkarıldı");
  EXPECT_EQ(Cell(book, 0, "A3"), "") << "nobody else changed";
}

TEST_F(ExcelScreensTest, GridExportWritesItsOwnCopyOfTheListInRowOrder) {
  testing::PrintSchool school(io);
  TViewObj list;
  // The list has three columns, yet the workbook is expected to hold a class in D and a load in E:
  // the export takes the rows from the list but lays out columns of its own.
  list.SetUp({StudentColumn::Row, StudentColumn::Number, StudentColumn::Name});
  list.AddRow(school.students[1]);
  list.AddRow(3000);  // no such student: its row stays empty
  list.AddRow(school.students[0]);
  auto& grid = screens.Get<TGridExcForm>();
  // A name typed with an extension is kept as it is, so the workbook is read back from liste.xls
  // itself.
  const fs::path file = out / "liste.xls";
  QStringList shown;
  {
    ModalAnswer work("TGridExcForm", [&](QDialog* d) {
      // Emptying the caller's list while the screen is open shows that the export works from rows
      // copied by Open.
      list.ClearRows();
      shown = ExportTo(grid, file);
      d->reject();
    });
    grid.Open(list);
  }
  EXPECT_EQ(shown, QStringList{"Aktarma Tamamlandı"});
  const nlohmann::json book = DumpWorkbook(file);
  EXPECT_EQ(Cell(book, 0, "A1"), "1");
  EXPECT_EQ(Cell(book, 0, "C1"), "İPEK ĞÜLER");
  EXPECT_EQ(Cell(book, 0, "D1"), "9-Ğ");
  EXPECT_EQ(Cell(book, 0, "A2"), "");
  // The row number counts the unknown student's blank row, so the second real student is 3, not 2.
  EXPECT_EQ(Cell(book, 0, "A3"), "3");
  EXPECT_EQ(Cell(book, 0, "B3"), "1001");
  EXPECT_EQ(book["sheets"][0]["cells"]["E3"]["v"], 2);  // weekly load, a number
}

TEST_F(ExcelScreensTest, CancelledSaveDialogWritesNothingAndAFailedWriteIsNotDone) {
  auto& export_screen = screens.Get<TSuperExcForm>();
  {
    ModalAnswer cancel("SaveDialog1", [](QDialog* d) { d->reject(); });
    export_screen.ExcelBtn()->click();
  }
  EXPECT_TRUE(fs::is_empty(out.path()));

  // A folder that does not exist: the error alone, without "Aktarma Tamamlandı".
  const QStringList shown = ExportTo(export_screen, out / "yok" / "a.xlsx");
  // Exactly one box: the error is not followed by the completion message.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_NE(shown[0], "Aktarma Tamamlandı");
  EXPECT_TRUE(shown[0].contains("a.xlsx")) << shown[0].toStdString();
  // Still empty, so the folder "yok" was not created on the way either.
  EXPECT_TRUE(fs::is_empty(out.path()));
  EXPECT_TRUE(io.Published.Empty()) << "nothing was handed out";
}

// A run stopped at its first step: the timetable workbook of the largest demo school.
TEST_F(ExcelScreensTest, StoppedExportWritesNoFileAndTheScreenStaysOpenUntilItEnds) {
  FillDemoSchool(io, DemoOptions{3599, 7});
  auto& screen = screens.Get<TSuperExcForm>();
  screen.show();
  // Events run at every step, so the stopper below acts at the run's first step.
  screen.Panel()->SetPumpEvery(0);
  const fs::path file = out / "program.xlsx";

  // Each flag starts at the opposite of what is expected, so the checks fail if the stopper never
  // gets to act.
  bool excel_enabled = true, close_enabled = true, stayed_open = false;
  QTimer stopper;
  stopper.setInterval(0);
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    // The timer also ticks while the save dialog is open; those ticks are passed over until the
    // run has begun.
    if (!screen.Panel()->running()) return;
    // Stopped first so that the steps below happen once. An inactive timer afterwards is also the
    // proof that the run was caught.
    stopper.stop();
    excel_enabled = screen.ExcelBtn()->isEnabled();
    close_enabled = screen.CloseBtn()->isEnabled();
    // Escape normally closes a dialog; during a run the screen has to ignore it, which the next
    // line records before "Durdur" is pressed.
    QTest::keyClick(&screen, Qt::Key_Escape);
    stayed_open = screen.isVisible();
    screen.Panel()->StopBtn()->click();
  });
  // Started before the export is clicked, because that click does not return until the run is
  // over.
  stopper.start();
  QStringList shown;
  {
    ModalAnswer save = ChooseFile("SaveDialog1", file);
    ModalAnswer message = ReadWarning(shown);
    // A stopped run should show no box, so this answer may go unused; a box that does appear is
    // recorded and fails the check on shown.
    message.Optional();
    screen.ExcelBtn()->click();
  }
  EXPECT_FALSE(stopper.isActive()) << "the run ended before it could be stopped";
  EXPECT_FALSE(excel_enabled);
  EXPECT_FALSE(close_enabled);
  EXPECT_TRUE(stayed_open);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(fs::is_empty(out.path()));
  EXPECT_TRUE(screen.ExcelBtn()->isEnabled());
  EXPECT_FALSE(screen.Panel()->running());
  EXPECT_TRUE(io.Published.Empty()) << "a stopped workbook hands nothing out";
  screen.reject();
}

TEST_F(ExcelScreensTest, ImportButtonsFollowTheBoxesAndTheFileName) {
  auto& screen = screens.Get<TOkulExcForm>();
  // Old values are put in before show() so that the reset has something to clear.
  screen.FileEd()->setText("eski.xlsx");
  screen.CourseBox()->setChecked(true);
  screen.show();  // every showing starts afresh
  EXPECT_TRUE(screen.FileEd()->text().isEmpty());
  EXPECT_FALSE(screen.WaitLabel()->isVisible());
  struct Case {
    bool elective, course;
    const char* file;
    bool find, convert;
  };
  // Finding a file needs at least one box ticked; converting needs that and a name that is not
  // blank. With the course box and "   " the result is find on, convert off, so spaces count as no
  // name.
  const Case cases[] = {
      {false, false, "", false, false},       {true, false, "", true, false},
      {false, true, "", true, false},         {true, true, "a.xlsx", true, true},
      {false, true, "   ", true, false},      {true, false, "a.xlsx", true, true},
      {false, false, "a.xlsx", false, false},  // no layout: it would only empty the school
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::make_tuple(c.elective, c.course, c.file)));
    screen.ElectiveBox()->setChecked(c.elective);
    screen.CourseBox()->setChecked(c.course);
    screen.FileEd()->setText(c.file);
    EXPECT_EQ(screen.OptionBtn()->isEnabled(), c.find);
    EXPECT_EQ(screen.OkBtn()->isEnabled(), c.convert);
  }
  screen.reject();
}

TEST_F(ExcelScreensTest, ExcelImportButtonReplacesTheSchoolDataAndTheWindowReloadsIt) {
  ASSERT_TRUE(OpenSignedIn("1"));
  testing::PrintSchool school(io);
  // The old school goes to disk first, so that its teachers, rooms and groups being gone after
  // Reload shows they were replaced.
  io.SaveAll();
  const fs::path file = out / "secmeli.xlsx";
  WriteRows(file, kElectiveRows);

  ModalAnswer import("TOkulExcForm", [&](QDialog* d) {
    auto* screen = qobject_cast<TOkulExcForm*>(d);
    // A box has to be ticked before the file button is used: with none ticked that button is
    // disabled, and click() on a disabled button does nothing.
    QTest::mouseClick(screen->ElectiveBox(), Qt::LeftButton);
    {
      ModalAnswer choose = ChooseFile("OpenDialog1", file);
      screen->OptionBtn()->click();
    }
    // The box may show the path with the platform's separators, so it is normalised before the
    // comparison.
    EXPECT_EQ(QDir::fromNativeSeparators(screen->FileEd()->text()), Q(file));
    screen->OkBtn()->click();
  });
  QTest::mouseClick(main_form.Tile(MainCommand::ExcelImport), Qt::LeftButton);
  EXPECT_TRUE(import.fired());

  const TIOObj disk = Reload();
  // Three rows give two lessons: FİZİK, chosen by both students, is merged, and the 9 comes from
  // the class text "9.SINIF/ A". ALİ VELİ's two rows likewise become one student with two choices.
  EXPECT_EQ(LessonNames(disk), (std::vector<std::string>{"9-FİZİK", "9-MATEMATİK"}));
  EXPECT_EQ(disk.Students.Count(), 2);
  EXPECT_EQ(disk.Teachers.Count(), 0);
  EXPECT_EQ(disk.Rooms.Count(), 0);
  EXPECT_EQ(disk.Groups.Count(), 0);
  const int ali = StudentByNumberAndName(disk, "1001", "ALİ VELİ");
  ASSERT_NE(ali, 0);
  EXPECT_EQ(disk.Students.Find(ali)->LX, 2);
  EXPECT_EQ(LessonNames(io), LessonNames(disk));  // the main window reloaded the program
}

TEST_F(ExcelScreensTest, BothBoxesReadTheCourseLayout) {
  const fs::path file = out / "kurs.xlsx";
  WriteRows(file, kCourseRows);
  auto& screen = screens.Get<TOkulExcForm>();
  screen.show();
  screen.ElectiveBox()->setChecked(true);
  screen.CourseBox()->setChecked(true);
  screen.FileEd()->setText(Q(file));
  screen.OkBtn()->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  // Grade 11, course RESİM and second part ATÖLYE join into one name. Reading from Reload shows
  // that the import saved its result.
  EXPECT_EQ(LessonNames(Reload()), std::vector<std::string>{"11-RESİM+ATÖLYE"});
}

TEST_F(ExcelScreensTest, UnreadableWorkbookShowsWhyAndChangesNothing) {
  testing::PrintSchool school(io);
  io.SaveAll();
  // Taken after SaveAll, so any later difference in the folder would come from the import attempt.
  const std::string before = testing::SnapshotTree(io.ProgramFolder);
  const fs::path file = out / "bozuk.xlsx";
  testing::WriteFileBytes(file, "not a workbook");

  auto& screen = screens.Get<TOkulExcForm>();
  screen.show();
  screen.ElectiveBox()->setChecked(true);
  screen.FileEd()->setText(Q(file));
  QStringList shown;
  {
    ModalAnswer warning = ReadWarning(shown);
    screen.OkBtn()->click();
  }
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains("bozuk.xlsx")) << shown[0].toStdString();
  // After a failed read the screen stays open with its button enabled, ready for another file; the
  // three groups still in io show that the data in memory was kept as well.
  EXPECT_TRUE(screen.isVisible());
  EXPECT_TRUE(screen.OkBtn()->isEnabled());
  EXPECT_FALSE(screen.WaitLabel()->isVisible());
  EXPECT_EQ(io.Groups.Count(), 3);
  EXPECT_EQ(testing::SnapshotTree(io.ProgramFolder), before);
  screen.reject();
}

}  // namespace
}  // namespace tabloria
