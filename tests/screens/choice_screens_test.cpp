// The choice screen, the chosen-lessons dialog and the copy dialog, driven through their widgets
// as a user would, on a program in a temporary folder.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "data/choices.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "engine/choice_transfer.h"
#include "engine/engine.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"
#include "list_screen_helpers.h"
#include "screens/kit/look_grid.h"
#include "screens/school/copy_les_form.h"
#include "screens/school/st_le_form.h"
#include "screens/school/st_lx_form.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::Column;
using testing::ModalAnswer;
using testing::WarningOf;

// Class 9-A with 4 elective hours; three students; three 2-hour lessons and a 1-hour one (the
// lessons are kept in alphabetical order: BEDEN, MÜZİK, RESİM, SATRANÇ).
class ChoiceScreenTest : public testing::ScreenTest {
 protected:
  ChoiceScreenTest() {
    SaveNewClass(io, "9-A", 4);
    for (const char* name : {"ALİ", "CAN", "EDA"}) {
      students.push_back(SaveNewStudent(io, std::to_string(students.size() + 1), name, "9-A").no);
    }
    SaveNewLesson(io, "RESİM", "RS", 2);
    SaveNewLesson(io, "MÜZİK", "MZ", 2);
    SaveNewLesson(io, "BEDEN", "BD", 2);
    SaveNewLesson(io, "SATRANÇ", "ST", 1);
    for (const LessonType& l : io.Lessons.items) lessons.push_back(l.No);
  }
  int Lesson(const char* name) { return LessonNoByName(io, name); }
  // Double clicks lesson row r of the choice screen.
  void Choose(int row) { ClickRow(screen.LessonGrid(), row, 1, true); }
  QStringList Chosen() { return Column(screen.StLeGrid(), 0); }

  TEngine engine{io};
  TStLeForm screen{io, engine};
  std::vector<int> students, lessons;
};

TEST_F(ChoiceScreenTest, DoubleClickAndEnterChooseUntilTheClassHoursAreFull) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(screen.StudentNo(), students[0]);
  Choose(3);  // RESİM
  screen.LessonGrid()->setFocus();
  screen.LessonGrid()->SetCurrentRowIndex(1);  // BEDEN
  QTest::keyClick(screen.LessonGrid(), Qt::Key_Return);
  EXPECT_EQ(Chosen(), (QStringList{"RESİM", "BEDEN"}));
  EXPECT_EQ(Column(screen.StudentGrid(), 4)[0], "4");
  // A third 2-hour lesson, a 1-hour lesson beyond clc 4 and a lesson already chosen change
  // nothing, and the line under the lists says why.
  const std::pair<int, QString> refused[] = {
      {2, "Dersin 2 saati sınıfın seçmeli ders saatine sığmıyor: sınıfın 4 saatinin 4 saati dolu."},
      {4, "Dersin 1 saati sınıfın seçmeli ders saatine sığmıyor: sınıfın 4 saatinin 4 saati dolu."},
      {3, "Öğrenci bu dersi zaten seçmiş."},
  };
  for (const auto& [row, why] : refused) {
    Choose(row);
    EXPECT_EQ(screen.StatusLabel()->text(), why) << row;
  }
  EXPECT_EQ(Chosen(), (QStringList{"RESİM", "BEDEN"}));
  EXPECT_EQ(io.Lessons.Find(Lesson("MÜZİK"))->SX, 0);
  // Another student starts with an empty list.
  ClickRow(screen.StudentGrid(), 2);
  EXPECT_EQ(screen.StudentNo(), students[1]);
  EXPECT_TRUE(Chosen().isEmpty());
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
}

TEST_F(ChoiceScreenTest, ALessonWithAPlacedGroupCannotBeChosen) {
  const int resim = Lesson("RESİM");
  const int g = AddGroup(io, resim);
  AddChoice(io, students[2], resim);
  PrepareWorkingTables(engine);
  ASSERT_TRUE(PlaceGroup(engine, 1, 1, g));
  ASSERT_TRUE(testing::ShowActive(&screen));
  Choose(3);
  EXPECT_TRUE(Chosen().isEmpty());
  EXPECT_EQ(io.Lessons.Find(resim)->SX, 1);
  EXPECT_EQ(screen.StatusLabel()->text(),
            "Dersin bir grubu çizelgede yerleşmiş; önce yerleşimini kaldırın.");
  Choose(2);  // MÜZİK has no group placed
  EXPECT_EQ(Chosen(), QStringList{"MÜZİK"});
  EXPECT_EQ(screen.StatusLabel()->text(), "");
}

TEST_F(ChoiceScreenTest, SilAsksAndKeepsTheRowAndTheLessonListTurnsItOff) {
  for (const char* l : {"RESİM", "BEDEN"}) AddChoice(io, students[0], Lesson(l));
  ASSERT_TRUE(testing::ShowActive(&screen));
  ClickRow(screen.StLeGrid(), 2, 0);
  EXPECT_TRUE(screen.DeleteBtn()->isEnabled());
  QString asked;
  {
    ModalAnswer no("TWarningForm", [&](QDialog* d) {
      asked = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton);
  }
  EXPECT_EQ(asked, "Bu ders silinecek !");
  EXPECT_EQ(Chosen(), (QStringList{"RESİM", "BEDEN"}));
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton);
  }
  EXPECT_EQ(Chosen(), QStringList{"RESİM"});
  EXPECT_EQ(io.Lessons.Find(Lesson("BEDEN"))->SX, 0);
  EXPECT_EQ(Column(screen.StudentGrid(), 4)[0], "2");
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.LessonGrid()->setFocus();
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
  screen.StLeGrid()->setFocus();
  EXPECT_TRUE(screen.DeleteBtn()->isEnabled());
}

// "AKTAR" moves a choice of the current student: the chosen list shows the choices as they are
// afterwards, so that "Sil" takes the lesson of the row the user picked.
TEST_F(ChoiceScreenTest, AfterAktarTheChosenListIsRebuiltAndSilTakesTheLessonShown) {
  SaveNewClass(io, "12-C", 10);
  io.Students.Find(students[0])->Clss = ClassNoByName(io, "12-C");
  for (const char* l : {"RESİM", "BEDEN", "SATRANÇ"}) AddChoice(io, students[0], Lesson(l));
  screen.SetTransfer(
      [&](int from) { ASSERT_TRUE(TransferChoice(engine, students[0], from, Lesson("MÜZİK"))); });
  ASSERT_TRUE(testing::ShowActive(&screen));
  ClickRow(screen.LessonGrid(), 3);  // RESİM
  testing::Entry(screen.LessonMenu(), "AKTAR")->trigger();
  EXPECT_EQ(Chosen(), (QStringList{"BEDEN", "SATRANÇ", "MÜZİK"}));

  ClickRow(screen.StLeGrid(), Chosen().indexOf("BEDEN") + 1, 0);
  ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton);
  const StudentType& ali = *io.Students.Find(students[0]);
  ASSERT_EQ(ali.LX, 2);
  EXPECT_EQ(ali.LN[1], Lesson("SATRANÇ"));
  EXPECT_EQ(ali.LN[2], Lesson("MÜZİK"));
  EXPECT_EQ(Chosen(), (QStringList{"SATRANÇ", "MÜZİK"}));
}

TEST_F(ChoiceScreenTest, TemizleClearsEveryStudentsHistory) {
  for (int s : students) {
    StudentType& st = *io.Students.Find(s);
    st.OX = 1;
    st.OE[1].set("2024-2025");
    st.OL[1].set("RESİM");
    st.OH[1] = 2;
  }
  ASSERT_TRUE(testing::ShowActive(&screen));
  TLookGrid* history = screen.LeStGrid();
  auto text = [history](int row, int column) {
    return history->model()->index(row, column).data().toString();
  };
  EXPECT_EQ(text(0, 0), "E.YILI");  // the header row
  EXPECT_EQ(text(1, 1), "RESİM");
  // The grid's pop-up menu, YÜKLE off while no import screen is set.
  emit history->customContextMenuRequested(history->viewport()->rect().center());
  QMenu* menu = screen.HistoryMenu();
  EXPECT_TRUE(menu->isVisible());
  const QList<QAction*> entries = menu->actions();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->text(), "YÜKLE");
  EXPECT_FALSE(entries[0]->isEnabled());
  menu->hide();
  entries[1]->trigger();
  for (int s : students) EXPECT_EQ(io.Students.Find(s)->OX, 0);
  EXPECT_EQ(history->model()->rowCount(), 2);  // the header and one blank row
  EXPECT_EQ(text(1, 1), "");
}

TEST_F(ChoiceScreenTest, TheChosenLessonsDialogTakesBackTheSelectedChoice) {
  for (const char* l : {"RESİM", "BEDEN"}) AddChoice(io, students[1], Lesson(l));
  TStLxForm dialog{io, engine};
  {
    ModalAnswer work("TStLxForm", [&](QDialog* d) {
      EXPECT_EQ(Column(dialog.StLeGrid(), 0), (QStringList{"RESİM", "BEDEN"}));
      ClickRow(dialog.StLeGrid(), 1, 0);
      ModalAnswer yes("TWarningForm", [](QDialog* w) { QTest::keyClick(w, Qt::Key_Return); });
      QTest::mouseClick(dialog.DeleteBtn(), Qt::LeftButton);
      EXPECT_EQ(Column(dialog.StLeGrid(), 0), QStringList{"BEDEN"});
      d->reject();
    });
    dialog.Open(students[1]);
  }
  EXPECT_EQ(io.Students.Find(students[1])->LX, 1);
  {
    ModalAnswer work("TStLxForm", [&](QDialog* d) {
      EXPECT_FALSE(dialog.DeleteBtn()->isEnabled()) << "no choices: \"Sil\" is off";
      d->reject();
    });
    dialog.Open(students[0]);
  }
}

TEST_F(ChoiceScreenTest, TheCopyDialogsCandidatesShrinkWithTheFilterAndKopyalaCopies) {
  AddChoice(io, students[0], Lesson("RESİM"));
  AddChoice(io, students[0], Lesson("SATRANÇ"));
  AddChoice(io, students[1], Lesson("RESİM"));
  AddChoice(io, students[1], Lesson("BEDEN"));
  TCopyLesForm dialog{io, engine};
  {
    ModalAnswer work("TCopyLesForm", [&](QDialog*) {
      EXPECT_EQ(Column(dialog.StudentGrid(), 2), (QStringList{"ALİ", "CAN"}));
      EXPECT_EQ(dialog.CountLabel()->text(), "2");
      EXPECT_EQ(Column(dialog.LessonGrid(), 1), (QStringList{"BEDEN", "RESİM", "SATRANÇ"}));
      EXPECT_TRUE(dialog.TargetLabel()->text().startsWith("EDA"));
      ClickRow(dialog.LessonGrid(), 3, 1, true);  // SATRANÇ joins the filter
      EXPECT_EQ(Column(dialog.StudentGrid(), 2), QStringList{"ALİ"});
      EXPECT_EQ(Column(dialog.LessonGrid(), 1), QStringList{"RESİM"});
      EXPECT_EQ(dialog.CountLabel()->text(), "1");
      // ALİ's groups per elective hour: none placed, so four blank hours.
      EXPECT_EQ(dialog.StLeGrid()->view().RowCount(), 4);
      QTest::mouseClick(dialog.CopyBtn(), Qt::LeftButton);
    });
    // EDA has no choices: everybody else is a candidate.
    dialog.Open(students[2]);
  }
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const StudentType& eda = *io.Students.Find(students[2]);
  ASSERT_EQ(eda.LX, 2);
  EXPECT_EQ(eda.LN[1], Lesson("RESİM"));
  EXPECT_EQ(eda.LN[2], Lesson("SATRANÇ"));
}

}  // namespace
}  // namespace tabloria
