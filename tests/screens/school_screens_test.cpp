// The lessons, classes, rooms and teachers screens and their edit dialogs, driven through their
// widgets as a user would, on a program in a temporary folder.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include "app/help_page.h"
#include "data/sibling_records.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "engine/engine.h"
#include "list_screen_helpers.h"
#include "screen_fixture.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"
#include "screens/school/clss_form.h"
#include "screens/school/lesson_form.h"
#include "screens/school/room_form.h"
#include "screens/school/teacher_form.h"
#include "screens/system/main_form.h"
#include "screens/system/screen_set.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

using testing::ModalAnswer;
using testing::Retype;
using testing::TypeText;
using testing::WarningOf;

// Lets the tests name the screen itself; the shared helper wants its grid.
QStringList Column(TListScreen& screen, int c) {
  return testing::Column(screen.Grid(), c);
}

// Callers count records from 1 and the row goes to the model unchanged, so model row 0 is not a
// record. A cell without a colour of its own gives an invalid QColor, which does not equal red.
bool RowNumberRed(TListScreen& screen, int row) {
  return screen.Grid()->listModel()->index(row, 0).data(Qt::ForegroundRole).value<QColor>() ==
         QColor(Qt::red);
}

class LessonScreenTest : public testing::ScreenTest {
 protected:
  // Retypes all three fields, because a refused save leaves the earlier text standing and it would
  // mix with the new values.
  void Add(const QString& name, const QString& short_name, const QString& hours) {
    Retype(screen.NameEd(), name);
    Retype(screen.ShortEd(), short_name);
    Retype(screen.HoursEd(), hours);
    QTest::keyClick(&screen, Qt::Key_F4);
  }
  QStringList Names() { return Column(screen, 1); }

  // The engine and the edit dialog come before the screen, whose constructor takes both.
  TEngine engine{io};
  TLessonEditForm edit{io};
  TLessonForm screen{io, engine, edit};
};

TEST_F(LessonScreenTest, CizimSortsBetweenCebirAndDinAndClashesAreRefused) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  Add("cebir", "cb", "2");
  Add("din", "dn", "2");
  // Ç comes between C and D in the Turkish alphabet, while by character code it would land after
  // DİN. The hours column checks that the 4 moved along with its name.
  Add("çizim", "çz", "4");
  EXPECT_EQ(Names(), (QStringList{"CEBİR", "ÇİZİM", "DİN"}));
  EXPECT_EQ(Column(screen, 3), (QStringList{"2", "4", "2"}));
  EXPECT_TRUE(screen.NameEd()->text().isEmpty());
  EXPECT_EQ(screen.CountLabel()->text(), "3");
  // The same name with another short name, and another name with a taken short name.
  EXPECT_EQ(WarningOf([&] { Add("CEBİR", "CB2", "2"); }), QString::fromUtf8(kLessonNotUnique));
  EXPECT_EQ(screen.NameEd()->text(), "CEBİR");  // the typed text stays
  // Only the short name clashes here, and it is typed in lower case, so the stored ÇZ has to be
  // matched whatever the case typed.
  EXPECT_EQ(WarningOf([&] { Add("GEOMETRİ", "çz", "2"); }), QString::fromUtf8(kLessonNotUnique));
  EXPECT_EQ(Names(), (QStringList{"CEBİR", "ÇİZİM", "DİN"}));
  // The list screen takes at most 8 characters of a short name.
  Retype(screen.ShortEd(), "ABCDEFGHIJ");
  EXPECT_EQ(screen.ShortEd()->text(), "ABCDEFGH");
}

TEST_F(LessonScreenTest, HoursOutsideOneToSixtyKeepSaveAndOkDisabled) {
  SaveNewLesson(io, "DİN", "DN", 2);
  SaveNewLesson(io, "CEBİR", "CB", 2);
  ASSERT_TRUE(testing::ShowActive(&screen));
  // With both names filled in validly, the hours alone decide whether the button is enabled.
  Retype(screen.NameEd(), "MÜZİK");
  Retype(screen.ShortEd(), "MZ");
  for (const char* hours : {"0", "61", "", "99"}) {
    Retype(screen.HoursEd(), hours);
    EXPECT_FALSE(screen.AddBtn()->isEnabled()) << hours;
  }
  // 60 is the last accepted value, just below the 61 refused above.
  Retype(screen.HoursEd(), "60");
  EXPECT_TRUE(screen.AddBtn()->isEnabled());

  // The dialog: the same rule; an unchanged name does not clash with itself; a renamed lesson
  // moves to its alphabetical place.
  std::vector<bool> ok_states;
  ModalAnswer dialog("TLessonEditForm", [&](QDialog* d) {
    auto* e = static_cast<TLessonEditForm*>(d);
    EXPECT_EQ(e->Fields()[0]->text(), "DİN");
    // The twelve nines do not fit a 32-bit int and must be refused, not wrapped into the range.
    // The valid 3 comes last because the Return that follows has to accept the dialog.
    for (const char* hours : {"0", "61", "999999999999", "3"}) {
      Retype(e->Fields()[2], hours);
      ok_states.push_back(e->OkBtn()->isEnabled());
    }
    QTest::keyClick(e, Qt::Key_Return);
  });
  screen.Grid()->setFocus();
  // Row 2 is DİN although it was saved first: the list is sorted by name, with CEBİR above it.
  screen.Grid()->SetCurrentRowIndex(2);
  QTest::keyClick(screen.Grid(), Qt::Key_Return);
  EXPECT_EQ(ok_states, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(edit.result(), QDialog::Accepted);
  EXPECT_EQ(Column(screen, 3), (QStringList{"2", "3"}));

  ModalAnswer rename("TLessonEditForm", [&](QDialog* d) {
    Retype(static_cast<TLessonEditForm*>(d)->Fields()[0], "AHLAK");
    QTest::keyClick(d, Qt::Key_Return);
  });
  QTest::mouseClick(screen.EditBtn(), Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"AHLAK", "CEBİR"}));
  // The first item is now AHLAK, the lesson first saved as DİN. Sorting moves a record but leaves
  // its number, here 1, unchanged.
  EXPECT_EQ(io.Lessons.items[0].RecNo, 1);
}

TEST_F(LessonScreenTest, MovingDownThenSavingSortsAgainAndClosingSetsTheEvenHoursFlag) {
  SaveNewLesson(io, "A", "A", 2);
  SaveNewLesson(io, "B", "B", 3);
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->SetCurrentRowIndex(1);
  QTest::mouseClick(screen.DownBtn(), Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"B", "A"}));
  // Saving sorts the whole list, so the order B, A made by hand is lost and not just extended by
  // C.
  Add("C", "C", "2");
  EXPECT_EQ(Names(), (QStringList{"A", "B", "C"}));
  // Set by hand so that the false below can only come from closing the screen. The hours are 2, 3
  // and 2, and a single odd value is enough to clear the flag.
  engine.even_hours = true;
  QTest::mouseClick(screen.CloseBtn(), Qt::LeftButton);
  EXPECT_FALSE(engine.even_hours);  // B has 3 hours
}

TEST_F(LessonScreenTest, F1OpensTheTrainingPageOnlyWhenItsAddressIsSet) {
  std::vector<QString> opened;
  // Takes the place of the real opener, so the test collects the addresses and starts no browser.
  screen.SetPageOpener([&](const QString& url) { opened.push_back(url); });
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(WarningOf([&] { QTest::keyClick(&screen, Qt::Key_F1); }),
            QString::fromUtf8(kMsgHelpNoAddress));
  EXPECT_TRUE(opened.empty());
  screen.SetHelpAddress(HelpPageAddress(tmp.path(), "https://ornek.com.tr/"));
  QTest::keyClick(&screen, Qt::Key_F1);
  QTest::mouseClick(screen.HelpBtn(), Qt::LeftButton);
  // Expects two equal entries, one from F1 and one from the help button. The base address ends in
  // a slash, and joining the page to it must not double that slash.
  EXPECT_EQ(opened, (std::vector<QString>(2, "https://ornek.com.tr/egitim-videolari")));
}

class ClassScreenTest : public testing::ScreenTest {
 protected:
  TEngine engine{io};
  TClssEditForm edit{io};
  TClssForm screen{io, engine, edit};
};

TEST_F(ClassScreenTest, SavingKeepsTheHoursAndF5CopiesThemFromTheRowAbove) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  TypeText(screen.NameEd(), "9a");
  TypeText(screen.HoursEd(), "4");
  QTest::keyClick(&screen, Qt::Key_F4);
  EXPECT_TRUE(screen.NameEd()->text().isEmpty());
  EXPECT_EQ(screen.HoursEd()->text(), "4");  // kept for the next class
  TypeText(screen.NameEd(), "9b");
  // The hours field still holds 4 from the last save, so it is retyped: plain typing would add the
  // 6 to it. The name was emptied and can simply be typed.
  Retype(screen.HoursEd(), "6");
  QTest::keyClick(&screen, Qt::Key_F4);
  TypeText(screen.NameEd(), "9c");
  Retype(screen.HoursEd(), "2");
  QTest::keyClick(&screen, Qt::Key_F4);
  EXPECT_EQ(Column(screen, 1), (QStringList{"9A", "9B", "9C"}));
  EXPECT_EQ(WarningOf([&] {
              Retype(screen.NameEd(), "9a");
              QTest::keyClick(&screen, Qt::Key_F4);
            }),
            QString::fromUtf8(kClassNotUnique));

  // Row 1 has no row above it, so F5 leaves the hours at 4, 6, 2.
  screen.Grid()->SetCurrentRowIndex(1);
  QTest::keyClick(&screen, Qt::Key_F5);
  EXPECT_EQ(Column(screen, 2), (QStringList{"4", "6", "2"}));
  // Row 3 takes the 6 of row 2 in place of its own 2.
  screen.Grid()->SetCurrentRowIndex(3);
  QTest::keyClick(&screen, Qt::Key_F5);
  EXPECT_EQ(Column(screen, 2), (QStringList{"4", "6", "6"}));
}

TEST_F(ClassScreenTest, ClassesMissingInTheSiblingAreRedAndClosingSaves) {
  // The sibling's data is built by hand: a folder with a class file holding the single name 9A. It
  // is written before the screen is shown, which then marks FEN LİSESİ as missing there.
  std::filesystem::create_directories(io.folders.SiblingRoot / "01");
  SiblingFile sibling(kSiblingClassSize, {});
  sibling.SetStr(sibling.Append(), sibling::kPersonName, 30, "9A");
  sibling.Write(io.folders.SiblingRoot / "01" / "clss.prg");
  SaveNewClass(io, "9A", 4);
  SaveNewClass(io, "FEN LİSESİ", 4);
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_FALSE(RowNumberRed(screen, 1));
  EXPECT_TRUE(RowNumberRed(screen, 2));
  // The dialog shows a name longer than 8 characters whole and keeps it.
  QString shown;
  ModalAnswer dialog("TClssEditForm", [&](QDialog* d) {
    auto* e = static_cast<TClssEditForm*>(d);
    shown = e->Fields()[0]->text();
    // Only the hours are changed, so accepting the dialog must write the ten-character name back
    // uncut.
    Retype(e->Fields()[1], "5");
    QTest::keyClick(e, Qt::Key_Return);
  });
  screen.Grid()->SetCurrentRowIndex(2);
  QTest::mouseClick(screen.EditBtn(), Qt::LeftButton);
  EXPECT_EQ(dialog.caption(), "SINIFLAR [DÜZELT]");
  EXPECT_EQ(shown, "FEN LİSESİ");
  // The test makes no save call of its own; the new hours have to reach the disk through the
  // screen.
  QTest::keyClick(&screen, Qt::Key_Escape);
  const TIOObj disk = Reload();
  ASSERT_EQ(disk.Classes.items.size(), 2u);
  EXPECT_EQ(disk.Classes.items[1].Clss.get(), "FEN LİSESİ");
  EXPECT_EQ(disk.Classes.items[1].clc, 5);
}

class RoomScreenTest : public testing::ScreenTest {
 protected:
  TEngine engine{io};
  TRoomEditForm edit{io};
  TRoomForm screen{io, engine, edit};
};

TEST_F(RoomScreenTest, TakingTheClassesTwiceAddsRoomsOnlyTheFirstTime) {
  SaveNewClass(io, "9A", 4);
  SaveNewClass(io, "FEN LİSESİ 1", 4);
  SaveNewRoom(io, "SALON", "SL");
  ASSERT_TRUE(testing::ShowActive(&screen));
  // The new rooms follow SALON in class order and are not sorted in by name. Each takes the class
  // name both as its name and as its short name.
  QTest::mouseClick(screen.ClassesBtn(), Qt::LeftButton);
  EXPECT_EQ(Column(screen, 1), (QStringList{"SALON", "9A", "FEN LİSESİ 1"}));
  EXPECT_EQ(Column(screen, 2), (QStringList{"SL", "9A", "FEN LİSESİ 1"}));
  QTest::keyClick(&screen, Qt::Key_F1);  // the same command
  // A second run that added the classes again would show five rows.
  EXPECT_EQ(screen.View().RowCount(), 3);
  // The dialog keeps a 12-character short name whole.
  QString shown;
  ModalAnswer dialog("TRoomEditForm", [&](QDialog* d) {
    shown = static_cast<TRoomEditForm*>(d)->Fields()[1]->text();
    QTest::keyClick(d, Qt::Key_Return);
  });
  // Row 3 is the room taken from the class with the long name.
  screen.Grid()->SetCurrentRowIndex(3);
  QTest::mouseClick(screen.EditBtn(), Qt::LeftButton);
  EXPECT_EQ(shown, "FEN LİSESİ 1");
  QTest::mouseClick(screen.CloseBtn(), Qt::LeftButton);
  EXPECT_EQ(Reload().Rooms.items.size(), 3u);
}

class TeacherScreenTest : public testing::ScreenTest {
 protected:
  // No short name is typed here: the screen derives it from the name, as the clash test relies on.
  void Add(const QString& name, const QString& branch) {
    Retype(screen.NameEd(), name);
    Retype(screen.BranchEd(), branch);
    QTest::keyClick(&screen, Qt::Key_F4);
  }
  // Writes one sibling record for each name, all with the same short name and branch, so the
  // records differ by name alone. Call it before the screen is shown, since the row colours depend
  // on the file.
  void WriteSiblingTeachers(std::initializer_list<const char*> names) {
    std::filesystem::create_directories(io.folders.SiblingRoot / "01");
    SiblingFile file(kSiblingTeacherSize, {});
    for (const char* n : names) {
      const int r = file.Append();
      file.SetStr(r, sibling::kPersonName, 30, n);
      file.SetStr(r, sibling::kTeacherShort, 12, "KISA");
      file.SetStr(r, sibling::kTeacherBranch, 40, "FİZİK");
    }
    file.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  }

  TEngine engine{io};
  TTeacherEditForm edit{io};
  TTeacherForm screen{io, engine, edit};
};

TEST_F(TeacherScreenTest, TwoTeachersWhoseShortNamesClashAreRefused) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_TRUE(screen.CountLabel()->text().isEmpty());
  Add("ahmet yılmaz", "matematik");
  EXPECT_EQ(Column(screen, 1), (QStringList{"MATEMATİK"}));
  EXPECT_EQ(Column(screen, 2), (QStringList{"AHMET YILMAZ"}));
  EXPECT_EQ(screen.CountLabel()->text(), "1");
  // Both names shorten to the first initial, a dot and three letters of the surname: AHMET YILMAZ
  // and ALİ YILDIZ each give A.YIL. Different full names therefore still clash, and the list keeps
  // one teacher.
  EXPECT_EQ(WarningOf([&] { Add("ALİ YILDIZ", "FİZİK"); }), QString::fromUtf8(kTeacherNotUnique));
  EXPECT_EQ(io.Teachers.items.size(), 1u);
  EXPECT_EQ(io.Teachers.items[0].SName.get(), "A.YIL");

  // The dialog edits the short name too.
  ModalAnswer dialog("TTeacherEditForm", [&](QDialog* d) {
    auto* e = static_cast<TTeacherEditForm*>(d);
    EXPECT_EQ(e->Fields()[1]->text(), "A.YIL");
    // Giving the first teacher another short name releases A.YIL, which lets the teacher refused
    // above be added at the end.
    Retype(e->Fields()[1], "ay");
    QTest::keyClick(e, Qt::Key_Return);
  });
  screen.Grid()->setFocus();
  QTest::keyClick(screen.Grid(), Qt::Key_Return);
  EXPECT_EQ(dialog.caption(), "ÖĞRETMENLER [DÜZELT]");
  EXPECT_EQ(io.Teachers.items[0].SName.get(), "AY");
  Add("ALİ YILDIZ", "FİZİK");  // A.YIL is free now
  EXPECT_EQ(screen.View().RowCount(), 2);
}

TEST_F(TeacherScreenTest, VeriAlImportsTheSiblingTeachersAndOthersAreRed) {
  WriteSiblingTeachers({"ZEYNEP ŞAHİN", "AHMET"});
  SaveNewTeacher(io, "AHMET YILMAZ", "MATEMATİK");
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_TRUE(RowNumberRed(screen, 1));  // the sibling has only "AHMET"
  QTest::mouseClick(screen.ImportBtn(), Qt::LeftButton);
  // The imported teacher comes after the existing one and is not sorted in. Of the two sibling
  // records only ZEYNEP ŞAHİN is added.
  EXPECT_EQ(Column(screen, 2), (QStringList{"AHMET YILMAZ", "ZEYNEP ŞAHİN"}));
  EXPECT_EQ(Column(screen, 1), (QStringList{"MATEMATİK", "FİZİK"}));
  EXPECT_FALSE(RowNumberRed(screen, 2));
  // The short name is taken from the sibling's file; it is not derived from the name as it is for
  // a typed teacher.
  EXPECT_EQ(io.Teachers.items[1].SName.get(), "KISA");
  // The grid's menu runs the same import: nothing new the second time.
  ASSERT_EQ(screen.GridMenu()->actions().size(), 1);
  EXPECT_EQ(screen.GridMenu()->actions()[0]->text(), "Velmorat'ten Al");
  // Both sibling records are offered again, and the list must stay at two rows.
  screen.GridMenu()->actions()[0]->trigger();
  EXPECT_EQ(screen.View().RowCount(), 2);
}

// The main window's tiles open these screens.
class SchoolTilesTest : public testing::MainWindowTest {};

TEST_F(SchoolTilesTest, TilesOpenTheSchoolScreens) {
  ASSERT_TRUE(OpenSignedIn("1"));
  // Pairs each tile with the class name of the dialog it must open; the captions expected at the
  // end follow this order.
  const std::pair<MainCommand, const char*> tiles[] = {
      {MainCommand::Lessons, "TLessonForm"},   {MainCommand::Classes, "TClssForm"},
      {MainCommand::Rooms, "TRoomForm"},       {MainCommand::Teachers, "TTeacherForm"},
      {MainCommand::Students, "TStudentForm"}, {MainCommand::Choices, "TStLeForm"},
  };
  // The choice screen opens only when there are lessons and students.
  SaveNewClass(io, "9-A", 4);
  // The student names the class 9-A, so the class is saved first.
  SaveNewStudent(io, "1", "ALİ", "9-A");
  SaveNewLesson(io, "RESİM", "RS", 2);
  QStringList captions;
  for (const auto& [command, screen] : tiles) {
    // Made anew in each round, so it waits for that tile's dialog alone. The click returns after
    // Escape has closed the screen, and only then is the caption read.
    ModalAnswer answer(screen, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(main_form.Tile(command), Qt::LeftButton);
    captions << answer.caption();
  }
  EXPECT_EQ(captions, (QStringList{"DERSLER", "SINIFLAR", "DERSLİKLER", "ÖĞRETMENLER", "ÖĞRENCİLER",
                                   "ÖĞRENCİLERE SEÇMELİ DERS ATA"}));
}

}  // namespace
}  // namespace tabloria
