// A school's whole year as a new user lives it, through the main window only: the first start with
// its code and password, the import of the choices workbook, opening and splitting, "Otomat" and
// "Düzenle", teachers and rooms, the printed programmes and the timetable workbook, a backup and a
// restore, closing with the daily backup, and a second start on the same folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/preparation_session.h"
#include "backup/local_backup.h"
#include "common/dates.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "list_screen_helpers.h"
#include "output/print_test_support.h"
#include "output/workbook_check.h"
#include "question_answer.h"
#include "screens/kit/look_grid.h"
#include "screens/prep/arrange_form.h"
#include "screens/prep/table_form.h"
#include "screens/print/okul_exc_form.h"
#include "screens/print/preview_form.h"
#include "screens/print/print_menu_form.h"
#include "screens/print/prn_ch_form.h"
#include "screens/print/super_exc_form.h"
#include "screens/school/assignment_screen.h"
#include "screens/school/common_form.h"
#include "screens/school/div_gr_form.h"
#include "screens/school/room_form.h"
#include "screens/school/teacher_form.h"
#include "screens/system/backup_form.h"
#include "screens/system/en_pass_form.h"
#include "screens/system/option_form.h"
#include "support/cli_runner.h"

namespace tabloria {
namespace {

namespace fs = std::filesystem;
using testing::ClickRow;
using testing::ModalAnswer;
using testing::Retype;
using testing::TypeText;
using testing::WarningOf;

constexpr int kStudents = 24;  // half in 9-A, half in 9-B
const QString kPassword = "okul1";

QString Q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// Clicks (twice: double clicks) a cell of a grid, scrolled into view first.
void ClickCell(QAbstractItemView* grid, int row, int column, bool twice = false) {
  grid->scrollTo(grid->model()->index(row, column));
  ClickRow(grid, row, column, twice);
}

std::string StudentName(int i) {
  return "ÖĞRENCİ " + std::to_string(101 + i);
}

// The choices workbook in the elective layout (A number, B name, F class, J lesson): everyone
// takes MATEMATİK, the even ones FİZİK, the odd ones KİMYA.
std::string ChoiceRows() {
  std::string rows = "[['No', 'Ad', None, None, None, 'Sınıf', None, None, None, 'Ders']";
  for (int i = 0; i < kStudents; ++i) {
    const std::string head = "[" + std::to_string(2001 + i) + ", '" + StudentName(i) +
                             "', None, None, None, '9.SINIF/ " + (i < kStudents / 2 ? "A" : "B") +
                             "', None, None, None, '";
    rows += ", " + head + "MATEMATİK']";
    rows += ", " + head + (i % 2 == 0 ? "FİZİK']" : "KİMYA']");
  }
  return rows + "]";
}

// How many records of each kind the program holds, as tabloria-cli dumps them.
struct Counts {
  size_t lessons = 0, students = 0, teachers = 0, rooms = 0;
  size_t groups = 0, placed = 0, with_teacher = 0, with_room = 0;
  bool operator==(const Counts&) const = default;
  friend void PrintTo(const Counts& c, std::ostream* os) {
    *os << "lessons " << c.lessons << ", students " << c.students << ", teachers " << c.teachers
        << ", rooms " << c.rooms << ", groups " << c.groups << " (placed " << c.placed
        << ", with teacher " << c.with_teacher << ", with room " << c.with_room << ")";
  }
};

class SchoolYearTest : public testing::MainWindowTest {
 protected:
  // Clicks the tile and lets act work on the screen it opens; a screen act leaves open is closed
  // with its own reject, as Escape does.
  template <class Screen>
  void Through(MainCommand tile, const char* screen, const std::function<void(Screen&)>& act) {
    ModalAnswer answer(screen, [&](QDialog* d) {
      act(*static_cast<Screen*>(d));
      if (d->isVisible()) d->reject();
    });
    QTest::mouseClick(main_form.Tile(tile), Qt::LeftButton);
  }

  // Waits until the window's start-up questions are answered and no dialog is left open.
  static bool Settled(const ModalAnswer& last) {
    return QTest::qWaitFor([&] { return last.fired() && !QApplication::activeModalWidget(); });
  }

  // The entry password question, answered with kPassword.
  static ModalAnswer AnswerPassword() {
    return ModalAnswer("TEnPassForm", [](QDialog* d) {
      auto* form = qobject_cast<TEnPassForm*>(d);
      TypeText(form->PassEd(), kPassword);
      QTest::keyClick(form->PassEd(), Qt::Key_Return);
    });
  }

  Counts CliCounts() const {
    Counts c;
    auto dump = [this](const char* kind) {
      const testing::CliRun r = testing::RunCli(tmp.path(), {"dump", "--kind", kind});
      EXPECT_EQ(r.exit_code, 0) << r.err;
      return nlohmann::json::parse(r.out, nullptr, false);
    };
    c.lessons = dump("lessons").size();
    c.students = dump("students").size();
    c.teachers = dump("teachers").size();
    c.rooms = dump("rooms").size();
    const nlohmann::json groups = dump("groups");
    c.groups = groups.size();
    for (const auto& g : groups) {
      c.placed += g["Placed"] != 0;
      c.with_teacher += g["Teacher"] != 0;
      c.with_room += g["Room"] != 0;
    }
    return c;
  }

  // 1. The first start: the settings ask for the institution code, then the entry screen, where
  // "Değiştir" sets the password that is typed right away. Later the settings tile names the
  // school.
  void FirstStart() {
    ModalAnswer settings("TOptionForm", [](QDialog* d) {
      TypeText(qobject_cast<TOptionForm*>(d)->CodeEd(), "4711");
      QTest::keyClick(d, Qt::Key_Return);
    });
    ModalAnswer password("TEnPassForm", [](QDialog* d) {
      auto* form = qobject_cast<TEnPassForm*>(d);
      {
        ModalAnswer change("TEnPassEditForm", [](QDialog* e) {
          auto* edit = qobject_cast<TEnPassEditForm*>(e);
          TypeText(edit->NewPassEd(), kPassword);
          TypeText(edit->RepeatPassEd(), kPassword);
          QTest::mouseClick(edit->OkBtn(), Qt::LeftButton);
        });
        QTest::mouseClick(form->ChangeBtn(), Qt::LeftButton);
      }
      EXPECT_FALSE(form->OkBtn()->isEnabled()) << "the new password is asked for";
      TypeText(form->PassEd(), kPassword);
      QTest::keyClick(form->PassEd(), Qt::Key_Return);
    });
    // The questions come as the window first shows, before it can be the active window; it is
    // activated once they are answered.
    main_form.show();
    ASSERT_TRUE(Settled(password));
    ASSERT_TRUE(testing::ShowActive(&main_form));
    ASSERT_TRUE(settings.fired());
    ASSERT_TRUE(main_form.isVisible()) << "the start-up questions were not both answered";

    Through<TOptionForm>(MainCommand::Settings, "TOptionForm", [](TOptionForm& s) {
      EXPECT_EQ(s.CodeEd()->text(), "4711");
      Retype(s.SchoolEd(0), "şirin ilçe lisesi");
      QTest::mouseClick(s.OkBtn(), Qt::LeftButton);
    });
    const TIOObj disk = Reload();
    EXPECT_EQ(disk.Progs.Find(1)->Kurum_Kodu.get(), "4711");
    EXPECT_EQ(disk.Option.SchoolName1.get(), "ŞİRİN İLÇE LİSESİ");
    EXPECT_EQ(disk.Global.EntryPassword.get(), "OKUL1");
  }

  // 2. "Excel'den Veri Al" with the elective layout.
  void ImportChoices() {
    const fs::path file = out / "secmeli.xlsx";
    testing::RunPython("import openpyxl, sys\nwb = openpyxl.Workbook()\nfor r in " + ChoiceRows() +
                           ":\n    wb.active.append(r)\nwb.save(sys.argv[1])\n",
                       {file.string()});
    Through<TOkulExcForm>(MainCommand::ExcelImport, "TOkulExcForm", [&](TOkulExcForm& s) {
      QTest::mouseClick(s.ElectiveBox(), Qt::LeftButton);
      {
        ModalAnswer choose("OpenDialog1", [&](QDialog* d) {
          qobject_cast<QFileDialog*>(d)->selectFile(Q(file));
          d->accept();
        });
        s.OptionBtn()->click();
      }
      s.OkBtn()->click();
      EXPECT_EQ(s.result(), QDialog::Accepted);
    });
    ASSERT_EQ(io.Students.Count(), kStudents);
    ASSERT_EQ(io.Lessons.Count(), 3);
    EXPECT_EQ(io.Lessons.Find(LessonNoByName(io, "9-MATEMATİK"))->SX, kStudents);
  }

  // Teachers typed in, rooms taken from the classes: what the assignments later give out.
  void EnterTeachersAndRooms() {
    Through<TTeacherForm>(MainCommand::Teachers, "TTeacherForm", [](TTeacherForm& s) {
      for (const auto& [name, branch] : {std::pair{"AYŞE KAYA", "MATEMATİK"},
                                         {"BURAK DEMİR", "MATEMATİK"},
                                         {"CEMİL ÖZTÜRK", "FİZİK"},
                                         {"DİLEK ŞAHİN", "KİMYA"}}) {
        Retype(s.NameEd(), name);
        Retype(s.BranchEd(), branch);
        QTest::keyClick(&s, Qt::Key_F4);
      }
    });
    Through<TRoomForm>(MainCommand::Rooms, "TRoomForm",
                       [](TRoomForm& s) { QTest::mouseClick(s.ClassesBtn(), Qt::LeftButton); });
    ASSERT_EQ(io.Teachers.Count(), 4);
    ASSERT_EQ(io.Rooms.Count(), 2);
  }

  // 3. "Seçmeli Ders Açılması": "TÜMÜNÜ SEÇ" gives every chosen lesson its first group.
  void OpenAllLessons() {
    Through<TCommonForm>(MainCommand::Opening, "TCommonForm", [](TCommonForm& s) {
      for (QAction* a : s.LessonMenu()->actions()) {
        if (a->text() == "TÜMÜNÜ SEÇ") a->trigger();
      }
      EXPECT_EQ(s.CommonGrid()->view().RowCount(), 3);
    });
    EXPECT_EQ(io.Groups.Count(), 3);
  }

  // 4. "Program Hazırlama": MATEMATİK is split in two from the group menu, "Otomat" places every
  // group, then "Düzenle" runs on the placed timetable.
  void Prepare() {
    const int math = LessonNoByName(io, "9-MATEMATİK");
    QString placed_said;
    bool arranged = false;
    size_t unseated = 1;
    Through<TTableForm>(MainCommand::Preparation, "TTableForm", [&](TTableForm& s) {
      const int group = FirstGroupOfLesson(io, math);
      ClickRow(s.GroupGrid(), s.GroupGrid()->view().RowOf(group));
      ASSERT_EQ(s.SelectedGroup(), group);
      s.PrepareMenu();
      {
        ModalAnswer split("TDivGrForm", [](QDialog* d) {
          QTest::mouseClick(d->findChild<QAbstractButton*>("Choice2"), Qt::LeftButton);
          QTest::mouseClick(qobject_cast<TDivGrForm*>(d)->OkBtn(), Qt::LeftButton);
        });
        s.MenuAction("BÖL")->trigger();
      }
      EXPECT_EQ(s.Box("TotalEd")->text(), "4");
      // Monday's periods 1..4 are the hours 1..4: an hour chosen in the grid, then its period
      // double clicked in the week map.
      for (int h = 1; h <= io.Table.HourCount; ++h) {
        ClickCell(s.TableGrid(), (h - 1) * io.Table.ClassCount + 1, 2);
        ClickCell(s.WeekGrid(), 1, h, true);
        EXPECT_EQ(io.Table.WeekMap[1][h], h);
      }
      placed_said = WarningOf([&] { QTest::mouseClick(s.Button("OtomatBtn"), Qt::LeftButton); });
      ASSERT_TRUE(s.Button("ArrangeBtn")->isEnabled()) << placed_said.toStdString();
      ModalAnswer arrange("TArrangeForm", [&](QDialog* d) {
        auto* form = qobject_cast<TArrangeForm*>(d);
        form->StartBtn()->click();  // runs to its end
        arranged = form->StartBtn()->isEnabled() && !form->StopBtn()->isEnabled();
        form->CloseBtn()->click();
      });
      QTest::mouseClick(s.Button("ArrangeBtn"), Qt::LeftButton);
      unseated = s.session().Unseated().size();
      QTest::mouseClick(s.Button("CloseBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(placed_said, "Yerleşmeyen ders kalmadı !");
    EXPECT_TRUE(arranged);
    EXPECT_EQ(unseated, 0u) << "every student has a seat in each chosen lesson";
    int math_groups = 0;
    for (const CommonType& g : io.Groups.items) {
      EXPECT_NE(g.Placed, 0) << "group " << g.No;
      math_groups += g.Lesson == math;
    }
    EXPECT_EQ(math_groups, 2);
  }

  // 5. Each placed group's rows are given the first teacher, then the first room, that is free.
  void Assign(MainCommand tile, const char* screen, int CommonType::*holder) {
    Through<TAssignmentScreen>(tile, screen, [&](TAssignmentScreen& s) {
      const int rows = s.CommonGrid()->view().RowCount();
      EXPECT_EQ(rows, 8) << "four two-hour groups";
      for (int r = 1; r <= rows; ++r) {
        ClickRow(s.CommonGrid(), r);
        const CommonType* g = io.Groups.Find(s.CommonNo());
        for (int h = 1; h <= s.HolderGrid()->view().RowCount() && g->*holder == 0; ++h) {
          ClickRow(s.HolderGrid(), h, 1, true);
        }
      }
    });
    for (const CommonType& g : io.Groups.items) EXPECT_NE(g.*holder, 0) << screen << g.No;
  }

  // 6. "Yazdırma İşlemleri" → "Öğrenci Programları" → "Yazdır", "Tümü" into a PDF file; the
  // system's printer dialog is the one thing stood in for (it is the desktop's, not ours).
  void PrintStudentProgrammes() {
    const fs::path pdf = out / "ogrenciler.pdf";
    screens.Get<TPreviewForm>().SetTargetChooser([&](QWidget*, PrintRequest& r) {
      r.pdf_file = Q(pdf);
      return true;
    });
    Through<TPrintMenuForm>(MainCommand::Printing, "TPrintMenuForm", [](TPrintMenuForm& menu) {
      ModalAnswer preview("TPreviewForm", [](QDialog* d) {
        ModalAnswer choice("TPrnChForm", [](QDialog* c) {
          auto* f = qobject_cast<TPrnChForm*>(c);
          f->Item(PrintChoice::All)->click();
          f->OkBtn()->click();
        });
        qobject_cast<TPreviewForm*>(d)->PrintBtn()->click();
        d->reject();
      });
      menu.EntryBtn(PrintMenuEntry::StudentProgrammes)->click();
    });
    ASSERT_EQ(testing::PdfPages(pdf), kStudents);
    for (int p = 1; p <= kStudents; ++p) {
      const std::string text = testing::PdfText(pdf, p);
      int named = 0;
      for (int i = 0; i < kStudents; ++i) named += text.find(StudentName(i)) != std::string::npos;
      EXPECT_EQ(named, 1) << "page " << p << ":\n" << text;
      // Both copies of "Çift Yazdır" list two lessons of two hours, each with its teacher.
      EXPECT_EQ(testing::CountOf(text, "Pazartesi"), 8) << "page " << p << ":\n" << text;
      EXPECT_EQ(testing::CountOf(text, "9-MATEMATİK-"), 4) << "page " << p;
    }
  }

  // 7. The timetable workbook from the print menu, read back with openpyxl.
  void ExportTimetable() {
    const fs::path file = out / "program.xlsx";
    QStringList shown;
    Through<TPrintMenuForm>(MainCommand::Printing, "TPrintMenuForm", [&](TPrintMenuForm& menu) {
      ModalAnswer exporter("TSuperExcForm", [&](QDialog* d) {
        ModalAnswer save("SaveDialog1", [&](QDialog* f) {
          qobject_cast<QFileDialog*>(f)->selectFile(Q(file));
          f->accept();
        });
        ModalAnswer done("TWarningForm", [&](QDialog* w) {
          shown << qobject_cast<TWarningForm*>(w)->TextArea()->toPlainText();
          w->accept();
        });
        qobject_cast<TSuperExcForm*>(d)->ExcelBtn()->click();
        d->reject();
      });
      menu.EntryBtn(PrintMenuEntry::ExcelExport)->click();
    });
    EXPECT_EQ(shown, QStringList{"Aktarma Tamamlandı"});
    const nlohmann::json book = testing::DumpWorkbook(file);
    ASSERT_GE(book["sheets"].size(), 2u);
    EXPECT_EQ(book["sheets"][0]["name"], "Ders Programı");
    EXPECT_EQ(book["sheets"][1]["name"], "Öğrenci Listeleri");
    std::string lists;
    for (const auto& [cell, value] : book["sheets"][1]["cells"].items()) {
      if (value["v"].is_string()) lists += value["v"].get<std::string>() + "\n";
    }
    for (int i = 0; i < kStudents; ++i) {
      EXPECT_EQ(testing::CountOf(lists, StudentName(i)), 2) << "MATEMATİK and one other list";
    }
  }

  // 8. "Kaydet" under a name; a room added later is gone again after "Geri Al".
  void BackupAndRestore() {
    Through<TBackupForm>(MainCommand::Backup, "TBackupForm", [](TBackupForm& s) {
      TypeText(s.Edit1(), "yedek 1");
      const QString told = WarningOf([&s] { QTest::mouseClick(s.btnSave(), Qt::LeftButton); });
      EXPECT_TRUE(told.contains("YEDEK1.zip")) << told.toStdString();
    });
    ASSERT_TRUE(fs::exists(io.ProgramFolder / "YEDEK1.zip"));
    Through<TRoomForm>(MainCommand::Rooms, "TRoomForm", [](TRoomForm& s) {
      Retype(s.NameEd(), "LABORATUVAR");
      Retype(s.ShortEd(), "LAB");
      QTest::keyClick(&s, Qt::Key_F4);
    });
    ASSERT_EQ(Reload().Rooms.Count(), 3);
    QString said;
    // The restored program keeps the user signed in: no password question.
    ModalAnswer no_password = AnswerPassword();
    no_password.Optional();
    Through<TBackupForm>(MainCommand::Backup, "TBackupForm", [&](TBackupForm& s) {
      const auto found = s.FileListBox1()->findItems("YEDEK1.zip", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      s.FileListBox1()->setCurrentItem(found[0]);
      // "Geri Al" asks first.
      said = testing::AnswerQuestion(true, [&] {
               QTest::mouseClick(s.btnUndo(), Qt::LeftButton);
             }).then;
    });
    EXPECT_EQ(said, "Geri alma işlemi tamamlanmıştır.");
    EXPECT_FALSE(no_password.fired());
    EXPECT_EQ(io.Rooms.Count(), 2) << "the main window reloaded the restored program";
    EXPECT_EQ(Reload().Rooms.Count(), 2);
  }

  testing::TempDir out;
};

TEST_F(SchoolYearTest, AWholeYearThroughTheMainWindowAndASecondStart) {
  ASSERT_NO_FATAL_FAILURE(FirstStart());
  ASSERT_NO_FATAL_FAILURE(ImportChoices());
  ASSERT_NO_FATAL_FAILURE(EnterTeachersAndRooms());
  ASSERT_NO_FATAL_FAILURE(OpenAllLessons());
  ASSERT_NO_FATAL_FAILURE(Prepare());
  ASSERT_NO_FATAL_FAILURE(
      Assign(MainCommand::TeacherAssignment, "TTeleForm", &CommonType::Teacher));
  ASSERT_NO_FATAL_FAILURE(Assign(MainCommand::RoomAssignment, "TReleForm", &CommonType::Room));
  ASSERT_NO_FATAL_FAILURE(PrintStudentProgrammes());
  ASSERT_NO_FATAL_FAILURE(ExportTimetable());
  ASSERT_NO_FATAL_FAILURE(BackupAndRestore());
  if (HasFailure()) return;  // a later step would only repeat the fault

  // 9. Closing saves and leaves the day's backup in "yedekler".
  const Counts expected{.lessons = 3,
                        .students = kStudents,
                        .teachers = 4,
                        .rooms = 2,
                        .groups = 4,
                        .placed = 4,
                        .with_teacher = 4,
                        .with_room = 4};
  const fs::path daily = io.ProgramFolder / "yedekler" / DailyBackupName(Today());
  EXPECT_TRUE(main_form.close());
  EXPECT_TRUE(fs::exists(daily));
  EXPECT_EQ(Reload().Global.SignedIn, 0);

  // 10. A second start on the same folder asks for the password, and opens the program saved.
  TIOObj io2{Folders::Under(tmp.path())};
  TEngine engine2{io2};
  TMainForm main2{io2, engine2};
  TScreenSet screens2{io2, engine2, main2};
  ModalAnswer no_settings("TOptionForm", [](QDialog* d) { d->reject(); });
  no_settings.Optional();
  ModalAnswer password = AnswerPassword();
  main2.show();
  ASSERT_TRUE(Settled(password));
  EXPECT_FALSE(no_settings.fired()) << "the institution code was kept";
  EXPECT_TRUE(main2.isVisible());
  EXPECT_EQ(io2.Students.Count(), kStudents);
  const testing::CliRun check = testing::RunCli(tmp.path(), {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
  EXPECT_EQ(CliCounts(), expected);
  main2.hide();
}

}  // namespace
}  // namespace tabloria
