// The opening screen, the splitting and properties dialogs, the transfer dialog with its lesson
// picker and the not-opened lessons, driven through their widgets on a program in a temporary
// folder.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/demo_school.h"
#include "data/choices.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "engine/engine.h"
#include "engine/lesson_opening.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"
#include "list_screen_helpers.h"
#include "screens/school/common_form.h"
#include "screens/school/div_gr_form.h"
#include "screens/school/div_le_form.h"
#include "screens/school/lesson_dlg_form.h"
#include "screens/school/no_open_form.h"
#include "screens/school/properties_form.h"
#include "screens/school/st_le_form.h"
#include "support/cli_runner.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::Column;
using testing::Entry;
using testing::ModalAnswer;
using testing::Retype;
using testing::WarningOf;
using testing::WhileOpen;

// Classes 9-A and 9-B; 27 students, the first 13 in 9-A. Lessons in list order BEDEN (2 hours),
// MÜZİK (2), RESİM (3), SATRANÇ (1). MÜZİK is chosen by students 0..24, BEDEN by 0..3, RESİM by
// 0..2 and 25..26, SATRANÇ by nobody.
class OpeningScreenTest : public testing::ScreenTest {
 protected:
  // The overlaps between the choices carry the expected numbers below: students 0..2 have three
  // choices, student 3 has MÜZİK and BEDEN, 4..24 have just MÜZİK, and 25 and 26 just RESİM. RESİM
  // is saved first, so the list order cannot be the order of saving.
  OpeningScreenTest() {
    SaveNewClass(io, "9-A", 10);
    SaveNewClass(io, "9-B", 10);
    for (int i = 0; i < 27; ++i) {
      const std::string number = std::to_string(100 + i);
      SaveNewStudent(io, number, "ÖĞRENCİ " + number, i < 13 ? "9-A" : "9-B");
    }
    // Keeps the record numbers, which AddChoice and HasChoice take, so that a test can name a
    // student by index; they are not the school numbers 100..126.
    for (const StudentType& s : io.Students.items) students.push_back(s.No);
    SaveNewLesson(io, "RESİM", "RS", 3);
    SaveNewLesson(io, "MÜZİK", "MZ", 2);
    SaveNewLesson(io, "BEDEN", "BD", 2);
    SaveNewLesson(io, "SATRANÇ", "ST", 1);
    for (int i = 0; i < 25; ++i) AddChoice(io, students[i], Lesson("MÜZİK"));
    for (int i = 0; i < 4; ++i) AddChoice(io, students[i], Lesson("BEDEN"));
    for (int i : {0, 1, 2, 25, 26}) AddChoice(io, students[i], Lesson("RESİM"));
    // Run after the last choice, since the tables are built from the records. Tests that open
    // lessons or split groups run it again before placing a group.
    PrepareWorkingTables(engine);
  }
  int Lesson(const char* name) { return LessonNoByName(io, name); }
  // The result of Find is dereferenced unchecked, so the name must be one of the fixture's
  // lessons.
  int Students(const char* lesson) { return io.Lessons.Find(Lesson(lesson))->SX; }
  // The quotas (or group numbers) of the lesson's groups in group list order.
  std::vector<int> Groups(const char* lesson, int CommonType::*field) {
    // The field is passed as a pointer to member, so one loop serves both the quotas and the group
    // numbers; a lesson without groups gives an empty list.
    std::vector<int> values;
    for (const CommonType& g : io.Groups.items) {
      if (g.Lesson == Lesson(lesson)) values.push_back(g.*field);
    }
    return values;
  }
  // Opens the lesson and places its first group at hour h, column 1.
  int OpenAndPlace(const char* lesson, int hour) {
    // Opening creates the group, so the working tables are rebuilt between it and the placement.
    OpenLesson(engine, Lesson(lesson));
    PrepareWorkingTables(engine);
    const int g = FirstGroupOfLesson(io, Lesson(lesson));
    // EXPECT, not ASSERT, because a function that returns a value cannot use gtest's fatal
    // assertions.
    EXPECT_TRUE(PlaceGroup(engine, hour, 1, g));
    return g;
  }

  TEngine engine{io};
  std::vector<int> students;
};

// ---------------------------------------------------------------------------------------------
// TCommonForm

class CommonFormTest : public OpeningScreenTest {
 protected:
  // The hook replaces a modal showing: it shows the form, copies its list and hides it again, so
  // the click on the button returns without an answer waiting. It may use not_opened, declared
  // after screen, because this body runs once both exist.
  CommonFormTest() {
    screen.SetNotOpened([this] {
      not_opened.show();
      not_opened_shown = Column(not_opened.LessonGrid(), 1);
      not_opened.hide();
    });
  }
  // The double click is what opens a lesson; a single click just makes the row current.
  void OpenRow(int row) { ClickRow(screen.LessonGrid(), row, 1, true); }
  QStringList Opened() { return Column(screen.CommonGrid(), 1); }

  TCommonForm screen{io, engine};
  TNoOpenForm not_opened{io, engine};
  QStringList not_opened_shown;
};

TEST_F(CommonFormTest, OpeningListsLongerLessonsFirstAndEmptiesTheTimetable) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  // In list order BEDEN 4, MÜZİK 25, RESİM 5; SATRANÇ has nobody, and a zero shows as an empty
  // cell.
  EXPECT_EQ(Column(screen.LessonGrid(), 2), (QStringList{"4", "25", "5", ""}));
  ClickRow(screen.LessonGrid(), 3);
  EXPECT_EQ(Column(screen.LeStGrid(), 2).size(), 5);
  OpenRow(2);  // MÜZİK, 2 hours
  EXPECT_EQ(Opened(), QStringList{"MÜZİK"});
  const int muzik = FirstGroupOfLesson(io, Lesson("MÜZİK"));
  PrepareWorkingTables(engine);
  // A placed group and a closed slot give the next opening something to reset; on an untouched
  // timetable the checks below would prove nothing.
  ASSERT_TRUE(PlaceGroup(engine, 1, 1, muzik));
  io.Table.CellOpen[4][2] = 0;
  OpenRow(3);  // RESİM, 3 hours, opened second but listed first
  EXPECT_EQ(Opened(), (QStringList{"RESİM", "MÜZİK"}));
  EXPECT_EQ(Column(screen.CommonGrid(), 3), (QStringList{"5", "25"}));
  EXPECT_EQ(io.Lessons.Find(Lesson("RESİM"))->GX, 1);
  EXPECT_EQ(io.Groups.Find(muzik)->Placed, 0);
  EXPECT_EQ(io.Table.Cell[1][1], 0);
  EXPECT_EQ(io.Table.CellOpen[4][2], 1) << "every slot is available again";
  // A lesson nobody chose, or one already opened, is left alone.
  OpenRow(4);
  OpenRow(2);
  EXPECT_EQ(Opened(), (QStringList{"RESİM", "MÜZİK"}));
  // The list alone could hide a second group of MÜZİK, since it has one row for a lesson however
  // many groups there are.
  EXPECT_EQ(io.Groups.Count(), 2);
}

TEST_F(CommonFormTest, TumunuSecOpensEveryChosenLessonAndSilAsksBeforeTakingTheGroups) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  Entry(screen.LessonMenu(), "TÜMÜNÜ SEÇ")->trigger();
  EXPECT_EQ(Opened(), (QStringList{"RESİM", "MÜZİK", "BEDEN"}));
  EXPECT_EQ(screen.LessonNo(), Lesson("SATRANÇ")) << "the last row was visited last";
  // Row 2 is MÜZİK, in the order RESİM, MÜZİK, BEDEN expected above.
  ClickRow(screen.CommonGrid(), 2);
  {
    ModalAnswer no("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton);
  }
  EXPECT_EQ(Opened().size(), 3) << "İptal keeps the groups";
  // WarningOf answers with Return, so this call both captures the question and confirms the
  // deletion.
  const QString asked = WarningOf([&] { QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton); });
  EXPECT_EQ(asked, "Bu kayıt silinecek !");
  EXPECT_EQ(Opened(), (QStringList{"RESİM", "BEDEN"}));
  EXPECT_EQ(Students("MÜZİK"), 25) << "the choices stay";
  // MÜZİK is a lesson without a group again.
  QTest::mouseClick(screen.NotOpenedBtn(), Qt::LeftButton);
  // SATRANÇ is here because TÜMÜNÜ SEÇ passes over a lesson nobody chose; MÜZİK is here because
  // its groups were taken.
  EXPECT_EQ(not_opened_shown, (QStringList{"MÜZİK", "SATRANÇ"}));
  // No answer is waiting, so this entry has to do its work without asking.
  Entry(screen.CommonMenu(), "TÜMÜNÜ SİL")->trigger();
  EXPECT_TRUE(Opened().isEmpty());
  EXPECT_EQ(io.Groups.Count(), 0);
}

TEST_F(CommonFormTest, SingleSilTakesOnlyAnEmptyOnlyGroup) {
  for (const char* l : {"RESİM", "BEDEN"}) OpenLesson(engine, Lesson(l));
  // Split before the screen is shown, so RESİM starts with two groups but still one row.
  SplitGroup(engine, FirstGroupOfLesson(io, Lesson("RESİM")), 2);
  ASSERT_TRUE(testing::ShowActive(&screen));
  ASSERT_EQ(Opened(), (QStringList{"RESİM", "BEDEN"}));
  ClickRow(screen.CommonGrid(), 1);  // RESİM has two groups
  Entry(screen.CommonMenu(), "SİL")->trigger();
  EXPECT_EQ(Opened(), (QStringList{"RESİM", "BEDEN"}));
  // A student seated in BEDEN's only group keeps it too.
  const int beden = FirstGroupOfLesson(io, Lesson("BEDEN"));
  PrepareWorkingTables(engine);
  // Placement stands first in the condition, so the student is seated only once the group is on
  // the timetable.
  ASSERT_TRUE(PlaceGroup(engine, 1, 1, beden) &&
              AddStudent(engine, beden, students[0], SeatMode::List));
  ClickRow(screen.CommonGrid(), 2);
  Entry(screen.CommonMenu(), "SİL")->trigger();
  EXPECT_EQ(Opened().size(), 2);
  // With the seat emptied, the same entry on the same row succeeds, which shows that the student
  // was the obstacle and not the placement.
  ASSERT_TRUE(RemoveStudent(engine, beden, students[0]));
  Entry(screen.CommonMenu(), "SİL")->trigger();
  EXPECT_EQ(Opened(), QStringList{"RESİM"});
  EXPECT_EQ(io.Table.Cell[1][1], 0) << "the placed group left the timetable";
}

// ---------------------------------------------------------------------------------------------
// TDivGrForm and TPropertiesForm

TEST_F(OpeningScreenTest, SplittingSharesTheStudentsAndNeverTakesGroupsAway) {
  OpenLesson(engine, Lesson("MÜZİK"));
  TDivGrForm dialog{io, engine};
  const int group = FirstGroupOfLesson(io, Lesson("MÜZİK"));
  bool split = false;
  // Open blocks until the dialog closes. WhileOpen runs it and calls the handler meanwhile, so
  // split has its new value only after WhileOpen returns.
  const auto open = [&] { split = dialog.Open(group); };
  WhileOpen("TDivGrForm", open, [&](QDialog*) {
    EXPECT_EQ(dialog.Chosen(), 0) << "one group: nothing chosen";
    // The pattern is anchored, so it counts buttons whose object name begins with Choice and
    // leaves out OK and cancel.
    EXPECT_EQ(dialog.findChildren<QAbstractButton*>(QRegularExpression("^Choice")).size(), 29);
    QTest::mouseClick(dialog.findChild<QAbstractButton*>("Choice3"), Qt::LeftButton);
    QTest::mouseClick(dialog.OkBtn(), Qt::LeftButton);
  });
  EXPECT_TRUE(split);
  // 25 students over 3 groups is 8 each with 1 left over, and the remainder goes to the front: 9,
  // 8, 8.
  EXPECT_EQ(Groups("MÜZİK", &CommonType::Quota), (std::vector<int>{9, 8, 8}));
  EXPECT_EQ(Groups("MÜZİK", &CommonType::GroupNo), (std::vector<int>{1, 2, 3}));

  WhileOpen("TDivGrForm", open, [&](QDialog*) {
    // On reopening, the dialog starts from the number of groups the lesson has, not from an empty
    // choice.
    EXPECT_EQ(dialog.Chosen(), 3);
    dialog.Choose(4);
    QTest::mouseClick(dialog.OkBtn(), Qt::LeftButton);
  });
  // 25 over 4 is 6 with 1 left over, so the first group gets 7. The quotas are shared anew across
  // old and new groups.
  EXPECT_EQ(Groups("MÜZİK", &CommonType::Quota), (std::vector<int>{7, 6, 6, 6}));
  // "2" for a lesson with 4 groups keeps them, and still empties the timetable.
  PrepareWorkingTables(engine);
  // Placed again so that the next opening of the dialog has a timetable to empty even though no
  // group is added.
  ASSERT_TRUE(PlaceGroup(engine, 1, 1, group));
  WhileOpen("TDivGrForm", open, [&](QDialog*) {
    EXPECT_EQ(dialog.Chosen(), 4);
    dialog.Choose(2);
    QTest::mouseClick(dialog.OkBtn(), Qt::LeftButton);
  });
  EXPECT_EQ(Groups("MÜZİK", &CommonType::Quota).size(), 4u);
  EXPECT_EQ(io.Groups.Find(group)->Placed, 0);
  // İptal changes nothing.
  WhileOpen("TDivGrForm", open, [&](QDialog*) {
    dialog.Choose(6);
    QTest::mouseClick(dialog.CancelBtn(), Qt::LeftButton);
  });
  // Still true from the earlier rounds unless the cancelled Open overwrote it with false.
  EXPECT_FALSE(split);
  EXPECT_EQ(Groups("MÜZİK", &CommonType::Quota).size(), 4u);
}

TEST_F(OpeningScreenTest, PropertiesTakeWholeNumbersOnlyAndAMinusOnlyForTheTeacherCount) {
  OpenLesson(engine, Lesson("RESİM"));
  // One limit is set and the other left at 0, to see both a number and the empty display when the
  // dialog opens.
  io.Lessons.Find(Lesson("RESİM"))->gr_mx = 20;
  TPropertiesForm dialog{io};
  bool stored = false;
  const auto open = [&] { stored = dialog.Open(FirstGroupOfLesson(io, Lesson("RESİM"))); };
  WhileOpen("TPropertiesForm", open, [&](QDialog*) {
    EXPECT_EQ(dialog.LessonLabel()->text(), " RESİM");
    EXPECT_EQ(dialog.MostEd()->text(), "20");
    EXPECT_EQ(dialog.LeastEd()->text(), "") << "0 shows empty";
    // Refused characters are skipped one by one and the rest is kept: "-2a5" gives 25 and "1x2"
    // gives 12. In the teacher box "3-" gives 3, since a minus counts only at the front.
    Retype(dialog.MostEd(), "-2a5");
    Retype(dialog.LeastEd(), "1x2");
    Retype(dialog.TeachersEd(), "3-");
    EXPECT_EQ(dialog.MostEd()->text(), "25");
    EXPECT_EQ(dialog.LeastEd()->text(), "12");
    EXPECT_EQ(dialog.TeachersEd()->text(), "3");
    // The minus has to be accepted as text, or -1 could never be typed; it is the OK button that
    // holds back the unfinished number.
    Retype(dialog.TeachersEd(), "-");
    EXPECT_FALSE(dialog.OkBtn()->isEnabled()) << "a lone minus is no number";
    Retype(dialog.TeachersEd(), "-1");
    EXPECT_TRUE(dialog.OkBtn()->isEnabled());
    // A group size the program check would call an error is refused here already.
    Retype(dialog.MostEd(), "50000");
    // The box stops at four digits, and the 5000 that remains is still too large, so the length
    // limit alone does not replace the range check.
    EXPECT_EQ(dialog.MostEd()->text(), "5000");
    EXPECT_FALSE(dialog.OkBtn()->isEnabled());
    Retype(dialog.MostEd(), "25");
    EXPECT_TRUE(dialog.OkBtn()->isEnabled());
    QTest::mouseClick(dialog.OkBtn(), Qt::LeftButton);
  });
  EXPECT_TRUE(stored);
  // A reference to the live record, so the last check reads what the record holds after the
  // cancelled dialog.
  const LessonType& resim = *io.Lessons.Find(Lesson("RESİM"));
  EXPECT_EQ(resim.gr_mx, 25);
  EXPECT_EQ(resim.gr_mn, 12);
  EXPECT_EQ(resim.te_mx, -1);
  WhileOpen("TPropertiesForm", open, [&](QDialog*) {
    Retype(dialog.MostEd(), "");
    QTest::mouseClick(dialog.CancelBtn(), Qt::LeftButton);
  });
  EXPECT_FALSE(stored);
  EXPECT_EQ(resim.gr_mx, 25) << "İptal stores nothing";
}

// ---------------------------------------------------------------------------------------------
// TDivLeForm with TLessonDlgForm

class TransferTest : public OpeningScreenTest {
 protected:
  // Picks the target lesson in row r of the lesson picker.
  void PickTarget(int row) {
    // Must exist before the click below, which does not return until the picker is closed. The
    // cast in the handler relies on the class name given here.
    ModalAnswer pick("TLessonDlgForm", [row](QDialog* d) {
      auto* picker = static_cast<TLessonDlgForm*>(d);
      ClickRow(picker->LessonGrid(), row);
      QTest::mouseClick(picker->OkBtn(), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.TargetBtn(), Qt::LeftButton);
  }
  // Double clicks the source row of the student with index i of the fixture.
  void Move(int i) {
    // RowOf finds the row anew on each call, because a transfer takes rows out of the source grid
    // and shifts the rest.
    ClickRow(dialog.St1Grid(), dialog.St1Grid()->view().RowOf(students[i]), 2, true);
  }

  // Declared before the dialog, which is built with it.
  TLessonDlgForm picker{io};
  TDivLeForm dialog{io, engine, picker};
};

TEST_F(TransferTest, TheSameClassBoxMovesTheSelectedStudentsClassOnly) {
  WhileOpen(
      "TDivLeForm", [&] { dialog.Open(Lesson("MÜZİK")); },
      [&](QDialog* d) {
        EXPECT_EQ(dialog.Lesson1Label()->text(), "MÜZİK");
        EXPECT_EQ(dialog.Lesson2Label()->text(), "");
        EXPECT_TRUE(dialog.SameClassBox()->isChecked());
        Move(14);  // no target yet: nothing
        EXPECT_EQ(Students("MÜZİK"), 25);
        PickTarget(1);  // BEDEN
        EXPECT_EQ(dialog.Target(), Lesson("BEDEN"));
        EXPECT_EQ(dialog.Lesson2Label()->text(), "BEDEN");
        // The class box is ticked, so the 12 students of 9-B in the source grid go together: MÜZİK
        // 25 - 12 = 13, BEDEN 4 + 12 = 16. Students 25 and 26 are also in 9-B but never chose
        // MÜZİK.
        Move(14);  // 9-B: students 13..24
        EXPECT_EQ(Students("MÜZİK"), 13);
        EXPECT_EQ(Students("BEDEN"), 16);
        for (int i = 0; i < 13; ++i) EXPECT_TRUE(HasChoice(io, students[i], Lesson("MÜZİK")));
        for (int i = 13; i < 25; ++i) EXPECT_FALSE(HasChoice(io, students[i], Lesson("MÜZİK")));
        EXPECT_EQ(dialog.St2Grid()->view().RowCount(), 16);
        // Unticked, only the selected student moves; who already has the target keeps the source.
        dialog.SameClassBox()->setChecked(false);
        // Student 5 moves and MÜZİK falls from 13 to 12; student 0 already has BEDEN and stays, so
        // the count does not fall to 11.
        Move(5);
        Move(0);
        EXPECT_EQ(Students("MÜZİK"), 12);
        EXPECT_TRUE(HasChoice(io, students[0], Lesson("MÜZİK")));
        EXPECT_FALSE(HasChoice(io, students[5], Lesson("MÜZİK")));
        // Closes the dialog, which lets Open and with it WhileOpen return.
        d->reject();
      });
}

TEST_F(TransferTest, ATargetThatRefusesTheChoiceLeavesEveryStudentHisOldOne) {
  // BEDEN's group is on the timetable, and a lesson in that state takes no further choice from
  // these students.
  OpenAndPlace("BEDEN", 1);
  WhileOpen(
      "TDivLeForm", [&] { dialog.Open(Lesson("MÜZİK"), Lesson("BEDEN")); },
      [&](QDialog* d) {
        Move(14);
        // The whole class was attempted, so unchanged counts on both sides also rule out a
        // transfer that stopped halfway.
        EXPECT_EQ(Students("MÜZİK"), 25);
        EXPECT_EQ(Students("BEDEN"), 4);
        EXPECT_EQ(io.Students.Find(students[14])->LX, 1);
        EXPECT_EQ(dialog.St1Grid()->view().RowCount(), 25);
        d->reject();
      });
}

TEST_F(TransferTest, ThePickersCancelKeepsTheTargetAndDerslerRebuildsItsList) {
  bool lessons_shown = false;
  // Runs inside the click on the picker's button, while the picker is open. The new name sorts
  // before BEDEN, so a rebuilt list is recognised by its first row.
  picker.SetLessonsScreen([&] {
    lessons_shown = true;
    SaveNewLesson(io, "AHŞAP", "AH", 1);
  });
  WhileOpen(
      "TDivLeForm", [&] { dialog.Open(Lesson("MÜZİK"), Lesson("RESİM")); },
      [&](QDialog* shown) {
        QStringList listed;
        {
          ModalAnswer cancel("TLessonDlgForm", [&](QDialog* d) {
            auto* p = static_cast<TLessonDlgForm*>(d);
            QTest::mouseClick(p->LessonsBtn(), Qt::LeftButton);
            // Read before Escape, since what matters is the list of the picker still on the
            // screen.
            listed = Column(p->LessonGrid(), 1);
            QTest::keyClick(d, Qt::Key_Escape);
          });
          QTest::mouseClick(dialog.TargetBtn(), Qt::LeftButton);
        }
        EXPECT_TRUE(lessons_shown);
        EXPECT_EQ(listed.first(), "AHŞAP");
        EXPECT_EQ(dialog.Target(), Lesson("RESİM"));
        EXPECT_EQ(dialog.Lesson2Label()->text(), "RESİM");
        shown->reject();
      });
}

// ---------------------------------------------------------------------------------------------
// TNoOpenForm

class NoOpenTest : public OpeningScreenTest {
 protected:
  TNoOpenForm screen{io, engine};
};

TEST_F(NoOpenTest, AktarMovesWhoLacksTheOpenedLessonAndKeepsTheRest) {
  // Makes MÜZİK the one opened lesson, and so the target of the transfers below.
  OpenLesson(engine, Lesson("MÜZİK"));
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(Column(screen.LessonGrid(), 1), (QStringList{"BEDEN", "RESİM", "SATRANÇ"}));
  EXPECT_EQ(Column(screen.Lesson2Grid(), 1), QStringList{"MÜZİK"});
  ClickRow(screen.LessonGrid(), 3);  // SATRANÇ: nobody chose it
  EXPECT_TRUE(Column(screen.LeStGrid(), 2).isEmpty());
  EXPECT_FALSE(screen.CancelChoicesBtn()->isEnabled());
  ClickRow(screen.LessonGrid(), 2);  // RESİM: 0..2 have MÜZİK, 25 and 26 do not
  EXPECT_TRUE(screen.CancelChoicesBtn()->isEnabled());
  QTest::mouseClick(screen.TransferBtn(), Qt::LeftButton);
  // Students 25 and 26 lack MÜZİK and move: 25 + 2 = 27, and RESİM 5 - 2 = 3.
  EXPECT_EQ(Students("MÜZİK"), 27);
  EXPECT_EQ(Students("RESİM"), 3);
  EXPECT_EQ(Column(screen.LessonGrid(), 1), (QStringList{"BEDEN", "RESİM", "SATRANÇ"}));
  EXPECT_EQ(Column(screen.LessonGrid(), 2), (QStringList{"4", "3", ""}));
  // Again, and by a double click: everybody left already has MÜZİK.
  ClickRow(screen.LessonGrid(), 2, 1, true);
  EXPECT_EQ(Students("RESİM"), 3);
  EXPECT_EQ(Column(screen.LeStGrid(), 2).size(), 3);
}

TEST_F(NoOpenTest, AktarToALessonWithAPlacedGroupKeepsTheOldChoice) {
  // RESİM leaves the left list when it is opened, so row 2 is MÜZİK here, where the test above had
  // RESİM.
  OpenAndPlace("RESİM", 1);
  ASSERT_TRUE(testing::ShowActive(&screen));
  ClickRow(screen.LessonGrid(), 2);  // MÜZİK; 22 of its students lack RESİM
  ASSERT_EQ(screen.LessonNo(), Lesson("MÜZİK"));
  QTest::mouseClick(screen.TransferBtn(), Qt::LeftButton);
  EXPECT_EQ(Students("MÜZİK"), 25);
  EXPECT_EQ(Students("RESİM"), 5);
  // The loop covers the 22 students who lack RESİM. Student 3 chose MÜZİK and BEDEN, hence 2;
  // students 4..24 chose MÜZİK alone, hence 1.
  for (int i = 3; i < 25; ++i) EXPECT_EQ(io.Students.Find(students[i])->LX, i < 4 ? 2 : 1);
}

TEST_F(NoOpenTest, CancellingTheChoicesAsksFirst) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  ClickRow(screen.LessonGrid(), 1);  // BEDEN
  {
    ModalAnswer no("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(screen.CancelChoicesBtn(), Qt::LeftButton);
  }
  EXPECT_EQ(Students("BEDEN"), 4);
  const QString asked =
      WarningOf([&] { QTest::mouseClick(screen.CancelChoicesBtn(), Qt::LeftButton); });
  EXPECT_EQ(asked, "Bu dersi seçen öğrencilerden bu seçimleri kaldırılacak !");
  EXPECT_EQ(Students("BEDEN"), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(HasChoice(io, students[i], Lesson("BEDEN")));
  // The lesson keeps its row with no students left, and its button goes off because nothing
  // remains to cancel.
  EXPECT_EQ(Column(screen.LessonGrid(), 1).first(), "BEDEN");
  EXPECT_FALSE(screen.CancelChoicesBtn()->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// From the main window

class OpeningFlowTest : public testing::MainWindowTest {};

TEST_F(OpeningFlowTest, TheTileOpensTheOpeningScreenAndAktarTheTransferDialog) {
  SaveNewClass(io, "9-A", 4);
  const int ali = SaveNewStudent(io, "1", "ALİ", "9-A").no;
  SaveNewLesson(io, "RESİM", "RS", 2);
  SaveNewLesson(io, "MÜZİK", "MZ", 2);
  AddChoice(io, ali, LessonNoByName(io, "RESİM"));
  io.SaveAll();
  ASSERT_TRUE(OpenSignedIn("1"));

  QStringList opened, not_opened;
  {
    // The handlers are nested as the screens are: the click on the tile returns only after this
    // one closes the opening screen, and the inner answer is made just before the click that shows
    // the second list. The columns are copied while the screens are open.
    ModalAnswer screen("TCommonForm", [&](QDialog* d) {
      auto* s = static_cast<TCommonForm*>(d);
      // MÜZİK sorts before RESİM, so RESİM is row 2 although it was saved first.
      ClickRow(s->LessonGrid(), 2, 1, true);  // RESİM
      opened = Column(s->CommonGrid(), 1);
      ModalAnswer list("TNoOpenForm", [&](QDialog* n) {
        not_opened = Column(static_cast<TNoOpenForm*>(n)->LessonGrid(), 1);
        QTest::keyClick(n, Qt::Key_Escape);
      });
      QTest::mouseClick(s->NotOpenedBtn(), Qt::LeftButton);
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(main_form.Tile(MainCommand::Opening), Qt::LeftButton);
    EXPECT_EQ(screen.caption(), "SEÇMELİ DERS AÇILMASI");
  }
  EXPECT_EQ(opened, QStringList{"RESİM"});
  EXPECT_EQ(not_opened, QStringList{"MÜZİK"});

  // The choice screen's "AKTAR" opens the transfer dialog on its current lesson, no target yet.
  int source = -1, target = -1;
  {
    ModalAnswer choices("TStLeForm", [&](QDialog* d) {
      auto* s = static_cast<TStLeForm*>(d);
      ClickRow(s->LessonGrid(), 2);
      ModalAnswer transfer("TDivLeForm", [&](QDialog* t) {
        source = static_cast<TDivLeForm*>(t)->Source();
        target = static_cast<TDivLeForm*>(t)->Target();
        QTest::keyClick(t, Qt::Key_Escape);
      });
      Entry(s->LessonMenu(), "AKTAR")->trigger();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(main_form.Tile(MainCommand::Choices), Qt::LeftButton);
  }
  EXPECT_EQ(source, LessonNoByName(io, "RESİM"));
  EXPECT_EQ(target, 0);
}

// The demo school's lessons, all groups taken away and opened again on the opening screen, one of
// them split: the files saved afterwards are a program that tabloria-cli finds consistent.
TEST_F(OpeningFlowTest, OpeningAndSplittingTheDemoSchoolLeavesAConsistentProgram) {
  FillDemoSchool(io, DemoOptions{120, 7});
  io.SaveAll();
  ASSERT_TRUE(OpenSignedIn("1"));
  int chosen_lessons = 0;
  // A lesson without students gets no group, so this number is also how many groups the opening
  // has to create.
  for (const LessonType& l : io.Lessons.items) chosen_lessons += l.SX > 0 ? 1 : 0;

  int emptied = -1, opened = -1;
  {
    ModalAnswer screen("TCommonForm", [&](QDialog* d) {
      auto* s = static_cast<TCommonForm*>(d);
      Entry(s->CommonMenu(), "TÜMÜNÜ SİL")->trigger();
      // Read between the two entries; afterwards the grid is full again.
      emptied = s->CommonGrid()->view().RowCount();
      Entry(s->LessonMenu(), "TÜMÜNÜ SEÇ")->trigger();
      opened = s->CommonGrid()->view().RowCount();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(main_form.Tile(MainCommand::Opening), Qt::LeftButton);
  }
  EXPECT_EQ(emptied, 0);
  EXPECT_EQ(opened, chosen_lessons);
  ASSERT_EQ(io.Groups.Count(), chosen_lessons);

  // The preparation screen's "BÖL" on the first group: three groups.
  const int lesson = io.Groups.items.front().Lesson;
  {
    // Waits for the dialog that Open shows below, since Open does not return before it is closed.
    ModalAnswer three("TDivGrForm", [](QDialog* d) {
      auto* f = static_cast<TDivGrForm*>(d);
      f->Choose(3);
      QTest::mouseClick(f->OkBtn(), Qt::LeftButton);
    });
    screens.Get<TDivGrForm>().Open(io.Groups.items.front().No);
  }
  EXPECT_EQ(GroupCountOfLesson(io, lesson), 3);
  // The command-line tool reads the files, so the groups in memory have to be written before it
  // runs.
  io.SaveAll();  // as the main window does when it closes

  const testing::CliRun check = testing::RunCli(tmp.path(), {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
  const testing::CliRun groups = testing::RunCli(tmp.path(), {"dump", "--kind", "groups"});
  ASSERT_EQ(groups.exit_code, 0) << groups.err;
  // One of the groups became three, which adds 2 to the one group of each chosen lesson.
  EXPECT_EQ(nlohmann::json::parse(groups.out).size(), static_cast<size_t>(chosen_lessons + 2));
}

}  // namespace
}  // namespace tabloria
