// A small school entered only through the main window's tiles and the data screens, then read
// back from the saved files by tabloria-cli: the records are what the screens showed.
#include <QComboBox>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "list_screen_helpers.h"
#include "screens/school/clss_form.h"
#include "screens/school/lesson_form.h"
#include "screens/school/st_le_form.h"
#include "screens/school/student_form.h"
#include "screens/system/main_form.h"
#include "screens/system/screen_set.h"
#include "support/cli_runner.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::Column;
using testing::ModalAnswer;
using testing::Retype;

// Works on the main window that MainWindowTest provides. Data goes in through the screens and
// comes out through a separate command-line run on the same folder, so the comparison covers what
// was saved and not what is still in memory.
class SchoolEntryFlowTest : public testing::MainWindowTest {
 protected:
  // Opens the tile's screen, lets act work on it, then closes it with Escape.
  template <class Screen>
  void Through(MainCommand tile, const char* screen, std::function<void(Screen&)> act) {
    // Armed before the click, which does not return until the screen closes. The cast is
    // unchecked: Screen must be the class that the name in screen stands for.
    ModalAnswer answer(screen, [&](QDialog* d) {
      act(*static_cast<Screen*>(d));
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(main_form.Tile(tile), Qt::LeftButton);
  }
  // A failed run is reported through r.err, but parsing still goes ahead, so output that is not
  // JSON throws here.
  nlohmann::json Dump(const char* kind) {
    const testing::CliRun r = testing::RunCli(tmp.path(), {"dump", "--kind", kind});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
};

TEST_F(SchoolEntryFlowTest, WhatTheScreensShowedIsWhatTheCliReadsBack) {
  ASSERT_TRUE(OpenSignedIn("1"));

  Through<TClssForm>(MainCommand::Classes, "TClssForm", [](TClssForm& s) {
    // The 4 hours given to both classes are the limit that later decides which lessons a student
    // can take.
    for (const char* name : {"9-A", "9-B"}) {
      Retype(s.NameEd(), name);
      Retype(s.HoursEd(), "4");
      QTest::keyClick(&s, Qt::Key_F4);
    }
  });
  Through<TLessonForm>(MainCommand::Lessons, "TLessonForm", [](TLessonForm& s) {
    // Together the lessons need 2 + 2 + 1 = 5 hours, one more than a class has, so no student can
    // take all three.
    for (const auto& [name, short_name, hours] :
         {std::tuple{"RESİM", "RS", "2"}, {"MÜZİK", "MZ", "2"}, {"SATRANÇ", "ST", "1"}}) {
      Retype(s.NameEd(), name);
      Retype(s.ShortEd(), short_name);
      Retype(s.HoursEd(), hours);
      QTest::keyClick(&s, Qt::Key_F4);
    }
  });
  QStringList shown_students;
  Through<TStudentForm>(MainCommand::Students, "TStudentForm", [&](TStudentForm& s) {
    // Entered out of order on purpose: the list groups by class and then sorts by number, giving
    // 2, 4, 5 for 9-A and 1, 3 for 9-B.
    for (const auto& [number, name, clss] : {std::tuple{"5", "ALİ", "9-A"},
                                             {"3", "CAN", "9-B"},
                                             {"4", "EDA", "9-A"},
                                             {"1", "FUAT", "9-B"},
                                             {"2", "GÜL", "9-A"}}) {
      Retype(s.NumberEd(), number);
      Retype(s.NameEd(), name);
      s.ClassEd()->setEditText(clss);
      QTest::keyClick(&s, Qt::Key_F4);
    }
    shown_students = Column(s.Grid(), 2);
  });
  EXPECT_EQ(shown_students, (QStringList{"GÜL", "EDA", "ALİ", "FUAT", "CAN"}));
  // Every student is given MÜZİK, SATRANÇ and then RESİM, which his class's 4 hours refuse.
  std::vector<QStringList> shown_choices;
  Through<TStLeForm>(MainCommand::Choices, "TStLeForm", [&](TStLeForm& s) {
    for (int row = 1; row <= 5; ++row) {
      ClickRow(s.StudentGrid(), row);
      // The lesson rows are alphabetical: MÜZİK 1, RESİM 2, SATRANÇ 3. Double-clicking 1, 3, 2
      // uses 2 + 1 = 3 hours first, and RESİM would make it 5.
      for (int lesson_row : {1, 3, 2}) ClickRow(s.LessonGrid(), lesson_row, 1, true);
      shown_choices.push_back(Column(s.StLeGrid(), 0));
    }
  });
  // Stops the test before the fixed indexes below could run past the end; the size checks on the
  // dumps do the same for them.
  ASSERT_EQ(shown_choices.size(), 5u);
  EXPECT_EQ(shown_choices[0], (QStringList{"MÜZİK", "SATRANÇ"}));

  const nlohmann::json lessons = Dump("lessons");
  const nlohmann::json students = Dump("students");
  const nlohmann::json classes = Dump("classes");
  ASSERT_EQ(lessons.size(), 3u);
  ASSERT_EQ(classes.size(), 2u);
  ASSERT_EQ(students.size(), 5u);
  // The dumped students refer to lessons and classes by number, so these maps turn the numbers
  // back into the names the screens showed.
  std::map<int, std::string> lesson_names, class_names;
  for (const auto& l : lessons) lesson_names[l["No"]] = l["Lesson"];
  for (const auto& c : classes) class_names[c["No"]] = c["Clss"];
  for (size_t i = 0; i < students.size(); ++i) {
    const auto& s = students[i];
    // The dump is expected in the order of the screen's rows, so one index serves the student, the
    // shown name and the shown choices.
    EXPECT_EQ(QString::fromStdString(s["Student"]), shown_students[static_cast<int>(i)]);
    QStringList chosen;
    for (int l : s["LN"]) chosen << QString::fromStdString(lesson_names[l]);
    EXPECT_EQ(chosen, shown_choices[i]) << i;
  }
  EXPECT_EQ(class_names[students[0]["Clss"]], "9-A");
  EXPECT_EQ(class_names[students[4]["Clss"]], "9-B");
  for (const auto& l : lessons) {
    // RESİM was refused to all five students and expects 0; the other two lessons were given to
    // all five.
    EXPECT_EQ(l["SX"], l["Lesson"] == "RESİM" ? 0 : 5) << l["Lesson"];
  }
}

}  // namespace
}  // namespace tabloria
