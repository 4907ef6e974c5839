// The students screen with its edit dialog, driven through its widgets as a user would, on a
// program in a temporary folder.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/choices.h"
#include "data/school_entry.h"
#include "engine/engine.h"
#include "list_screen_helpers.h"
#include "screens/school/student_form.h"

namespace tabloria {
namespace {

using testing::Column;
using testing::ModalAnswer;
using testing::Retype;
using testing::WarningOf;

// Fixture with two classes and the students screen over the same io. The constructor body runs
// after the members are built, so the classes are saved once the screen exists but before a test
// shows it.
class StudentScreenTest : public testing::ScreenTest {
 protected:
  StudentScreenTest() {
    SaveNewClass(io, "9-A", 4);
    SaveNewClass(io, "10-B", 4);
  }
  // Fills the three fields and presses F4 on the screen itself. It does not check that the student
  // was taken, so callers look at the rows or wrap the call in WarningOf.
  void Add(const QString& number, const QString& name, const QString& clss) {
    Retype(screen.NumberEd(), number);
    Retype(screen.NameEd(), name);
    screen.ClassEd()->setEditText(clss);
    QTest::keyClick(&screen, Qt::Key_F4);
  }
  // In the grid, column 1 holds the number, 2 the name and 3 the class.
  QStringList Numbers() { return Column(screen.Grid(), 1); }

  // The order of these members matters: screen takes references to engine and edit, so it is
  // declared last, built last and destroyed first.
  TEngine engine{io};
  TStudentEditForm edit{io};
  TStudentForm screen{io, engine, edit};
};

TEST_F(StudentScreenTest, NewStudentsTakeTheirPlaceByClassThenNumberAndNamesMustDiffer) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(screen.ClassEd()->count(), 2);
  EXPECT_TRUE(screen.CountLabel()->text().isEmpty());
  // The class is typed as "10-b" and still finds "10-B"; the name comes out in capitals.
  Add("30", "ayşe", "10-b");
  Add("7", "ali", "9-A");
  Add("12", "can", "10-B");
  Add("100", "deniz", "9-A");
  // Neither order is that of plain text, which would put "10-B" before "9-A" and "100" before "7".
  EXPECT_EQ(Numbers(), (QStringList{"7", "100", "12", "30"}));
  EXPECT_EQ(Column(screen.Grid(), 3), (QStringList{"9-A", "9-A", "10-B", "10-B"}));
  EXPECT_EQ(Column(screen.Grid(), 2)[3], "AYŞE");
  // Number and name are emptied, the class stays.
  EXPECT_TRUE(screen.NumberEd()->text().isEmpty());
  EXPECT_EQ(screen.ClassEd()->currentText(), "9-A");
  EXPECT_EQ(screen.CountLabel()->text(), "4");

  // A shared number is allowed, a shared name is not.
  EXPECT_EQ(WarningOf([&] { Add("8", "Ali", "10-B"); }), QString::fromUtf8(kStudentNotUnique));
  // The refused student added no row.
  EXPECT_EQ(screen.View().RowCount(), 4);
  // Number 7 already belongs to ALİ in 9-A; an empty result means that no warning came up.
  EXPECT_EQ(WarningOf([&] { Add("7", "EMRE", "10-B"); }), "");
  EXPECT_EQ(screen.View().RowCount(), 5);

  // "Kaydet" needs a number, a name and the exact name of a class; the number box takes digits.
  Retype(screen.NumberEd(), "4x2");
  EXPECT_EQ(screen.NumberEd()->text(), "42");
  Retype(screen.NameEd(), "FUAT");
  // "9" is only the start of "9-A", so it does not count as a class, while "9-a" below differs
  // only in case and does.
  screen.ClassEd()->setEditText("9");
  EXPECT_FALSE(screen.AddBtn()->isEnabled());
  screen.ClassEd()->setEditText("9-a");
  EXPECT_TRUE(screen.AddBtn()->isEnabled());
  // Sixteen digits are typed and the box keeps twelve.
  Retype(screen.NumberEd(), "1234567890123456");
  EXPECT_EQ(screen.NumberEd()->text().size(), 12);
}

TEST_F(StudentScreenTest, AClassNameOfTwelveLettersIsPickedWholeAndTakesStudents) {
  SaveNewClass(io, "FEN LİSESİ 1", 4);
  ASSERT_TRUE(testing::ShowActive(&screen));
  Retype(screen.NumberEd(), "5");
  Retype(screen.NameEd(), "ECE");
  // Picked from the list, not typed, so the text has to arrive whole without passing through key
  // presses.
  screen.ClassEd()->setCurrentIndex(screen.ClassEd()->findText("FEN LİSESİ 1"));
  EXPECT_EQ(screen.ClassEd()->currentText(), "FEN LİSESİ 1");
  ASSERT_TRUE(screen.AddBtn()->isEnabled());
  QTest::mouseClick(screen.AddBtn(), Qt::LeftButton);
  EXPECT_EQ(Column(screen.Grid(), 3), QStringList{"FEN LİSESİ 1"});
  // Typed, the box takes as many letters as a class name holds and no more.
  screen.ClassEd()->clearEditText();
  // Thirteen characters are typed; the last one, "0", is dropped, which leaves the twelve of "FEN
  // LİSESİ 1".
  testing::TypeText(screen.ClassEd()->lineEdit(), "FEN LİSESİ 10");
  EXPECT_EQ(screen.ClassEd()->currentText(), "FEN LİSESİ 1");
}

// F4 is "Kaydet" wherever the cursor is, the class drop-down included, which would otherwise
// open its list on F4 and leave the student unsaved.
TEST_F(StudentScreenTest, F4SavesFromEveryFieldOfTheScreenAndOfTheEditDialog) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  QWidget* const fields[] = {screen.NumberEd(), screen.NameEd(), screen.ClassEd()};
  int n = 0;
  for (QWidget* field : fields) {
    Retype(screen.NumberEd(), QString::number(++n));
    // Each round needs a new name because a shared one is refused. n has already been raised, so
    // the names end in B, C and D.
    Retype(screen.NameEd(), QString("ÖĞRENCİ %1").arg(QChar('A' + n)));
    screen.ClassEd()->setEditText("9-A");
    field->setFocus();
    // The key goes to whichever widget really has the focus, since a compound field such as the
    // drop-down may pass it to a child.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(screen.View().RowCount(), n) << field->objectName().toStdString();
    EXPECT_FALSE(screen.ClassEd()->view()->isVisible()) << field->objectName().toStdString();
    // Closes a list that opened after all, so that one failure does not spoil the next round.
    screen.ClassEd()->hidePopup();
  }

  for (int field = 0; field < 3; ++field) {
    screen.Grid()->SetCurrentRowIndex(1);
    const QString name = QString("YENİ AD %1").arg(field);
    ModalAnswer save("TStudentEditForm", [&](QDialog* d) {
      auto* e = static_cast<TStudentEditForm*>(d);
      // ASSERT leaves only this callback, not the test.
      ASSERT_TRUE(QTest::qWaitForWindowActive(e));
      Retype(e->Fields()[1], name);
      e->ClassEd()->setEditText("10-B");
      QWidget* const dialog_fields[] = {e->Fields()[0], e->Fields()[1], e->ClassEd()};
      // The dialog's three fields take their turn by index, one for each round of the outer loop.
      dialog_fields[field]->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
      EXPECT_FALSE(e->ClassEd()->view()->isVisible()) << field;
      e->ClassEd()->hidePopup();
      if (e->isVisible()) e->reject();  // F4 did not save: close, so that the test goes on
    });
    QTest::mouseClick(screen.EditBtn(), Qt::LeftButton);
    // Editing does not sort again: the student moved to 10-B stays above those of 9-A, so the row
    // to check is the first in each round.
    EXPECT_EQ(Column(screen.Grid(), 2)[0], name) << field;
    EXPECT_EQ(Column(screen.Grid(), 3)[0], "10-B") << field;
  }
}

TEST_F(StudentScreenTest, SearchFindsDigitsAsAWholeNumberAndLettersAsANameStart) {
  SaveNewStudent(io, "12", "BERK", "9-A");
  SaveNewStudent(io, "123", "ALİ", "9-A");
  SaveNewStudent(io, "5", "AHMET", "10-B");
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->setFocus();
  struct Case {
    const char* typed;
    int row;
  };
  // The rows are 12 BERK, 123 ALİ and 5 AHMET. "AH" must pass ALİ in row 2 and stop at row 3, and
  // "123" must leave row 1, although "12" matches there on the way.
  for (const Case c : {Case{"123", 2}, Case{"12", 1}, Case{"AH", 3}, Case{"ALİ", 2}}) {
    screen.Grid()->SetCurrentRowIndex(1);
    // The first key opens the search box. The first byte alone is enough as a key because each
    // case begins with an ASCII character; Retype then enters the full text from UTF-8.
    QTest::keyClick(screen.Grid(), c.typed[0]);
    QLineEdit* box = screen.Grid()->SearchBox();
    ASSERT_TRUE(box->isVisible());
    Retype(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(screen.Grid()->CurrentRowIndex(), c.row) << c.typed;
    QTest::keyClick(box, Qt::Key_Escape);
  }
}

TEST_F(StudentScreenTest, EditDialogChangesTheClassAloneButNoNameClashAndKeepsTheOrder) {
  // This is the student's internal number, not the "7" shown on the screen; AddChoice works with
  // it.
  const int ali = SaveNewStudent(io, "7", "ALİ", "9-A").no;
  SaveNewStudent(io, "8", "CAN", "9-A");
  SaveNewLesson(io, "DİN", "DN", 2);
  AddChoice(io, ali, io.Lessons.items[0].No);
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->setFocus();
  screen.Grid()->SetCurrentRowIndex(1);

  // Collects the state of "Tamam" for the unchanged class, for 10-B and for 11-C, which does not
  // exist: true, true, false.
  std::vector<bool> ok_states;
  ModalAnswer move("TStudentEditForm", [&](QDialog* d) {
    auto* e = static_cast<TStudentEditForm*>(d);
    EXPECT_EQ(e->Fields()[1]->text(), "ALİ");
    EXPECT_EQ(e->ClassEd()->currentText(), "9-A");
    ok_states.push_back(e->OkBtn()->isEnabled());
    e->ClassEd()->setEditText("10-B");
    ok_states.push_back(e->OkBtn()->isEnabled());
    e->ClassEd()->setEditText("11-C");
    ok_states.push_back(e->OkBtn()->isEnabled());
    // Back to an existing class, as Return would do nothing with "11-C".
    e->ClassEd()->setEditText("10-B");
    QTest::keyClick(e, Qt::Key_Return);
  });
  QTest::keyClick(screen.Grid(), Qt::Key_Return);
  EXPECT_EQ(ok_states, (std::vector<bool>{true, true, false}));
  // ALİ keeps the first row although his class now sorts after 9-A.
  EXPECT_EQ(Column(screen.Grid(), 3), (QStringList{"10-B", "9-A"}));
  EXPECT_EQ(io.Students.items[0].LX, 1);  // the choices stay

  ModalAnswer clash("TStudentEditForm", [&](QDialog* d) {
    auto* e = static_cast<TStudentEditForm*>(d);
    // Becomes "CAN", the name of the other student.
    Retype(e->Fields()[1], "can");
    EXPECT_EQ(WarningOf([&] { QTest::keyClick(e, Qt::Key_Return); }),
              QString::fromUtf8(kStudentNotUnique));
    // The refusal leaves the dialog open, so it is cancelled here to let the click on the edit
    // button return.
    QTest::keyClick(e, Qt::Key_Escape);
  });
  QTest::mouseClick(screen.EditBtn(), Qt::LeftButton);
  EXPECT_EQ(Column(screen.Grid(), 2), (QStringList{"ALİ", "CAN"}));
}

TEST_F(StudentScreenTest, DeletingAStudentTakesHisChoicesFromTheLessons) {
  const int ali = SaveNewStudent(io, "7", "ALİ", "9-A").no;
  SaveNewLesson(io, "DİN", "DN", 2);
  AddChoice(io, ali, io.Lessons.items[0].No);
  ASSERT_TRUE(testing::ShowActive(&screen));
  ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton);
  EXPECT_EQ(screen.View().RowCount(), 0);
  // The lesson's count of choices has to drop along with the student.
  EXPECT_EQ(io.Lessons.items[0].SX, 0);
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
}

}  // namespace
}  // namespace tabloria
