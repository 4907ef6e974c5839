#include "screens/system/main_form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "data/school_entry.h"
#include "engine/engine.h"
#include "screens/kit/warning_form.h"
#include "support/modal_helper.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

class MainFormTest : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  // The order of these members matters: io takes its folders from tmp and engine is built on io,
  // and they are destroyed in reverse.
  TIOObj io{Folders::Under(tmp.path())};
  TEngine engine{io};
  std::map<MainCommand, int> opened;

  std::unique_ptr<TMainForm> Make() {
    auto form = std::make_unique<TMainForm>(io, engine);
    form->SetAskEntryPassword(false);
    // Settings stands in for the institution code question of a new home.
    for (MainCommand c :
         {MainCommand::Preparation, MainCommand::Choices, MainCommand::Opening,
          MainCommand::TeacherAssignment, MainCommand::Lessons, MainCommand::Settings}) {
      // c is captured by value because the opener runs after the loop variable is gone.
      form->SetOpener(c, [this, c](QWidget*) {
        ++opened[c];
        return true;
      });
    }
    io.folders.CreateMissing();
    EXPECT_TRUE(form->FormActivate());
    return form;
  }
};

TEST_F(MainFormTest, PreparationWithoutGroupsWarnsAndOpensNothing) {
  auto form = Make();
  testing::ModalAnswer answer("TWarningForm",
                              [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  form->RunCommand(MainCommand::Preparation);
  EXPECT_TRUE(answer.fired());
  // A command that never ran has no key in opened; operator[] inserts it with 0, so the comparison
  // needs no setup.
  EXPECT_EQ(opened[MainCommand::Preparation], 0);
}

TEST_F(MainFormTest, TilesOpenTheirScreensOnlyWhenTheGuardHolds) {
  auto form = Make();
  EXPECT_TRUE(QString::fromStdString(form->TitleText()).endsWith("SEÇMELİ DERS PROGRAMI"));
  // Each refused tile says what must come first.
  for (MainCommand c :
       {MainCommand::Choices, MainCommand::Opening, MainCommand::TeacherAssignment}) {
    // Declared inside the loop so that the text of an earlier refusal cannot satisfy the check for
    // this command.
    QString said;
    testing::ModalAnswer answer("TWarningForm", [&](QDialog* d) {
      said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      QTest::keyClick(d, Qt::Key_Return);
    });
    form->RunCommand(c);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("Önce"))) << said.toStdString();
  }
  EXPECT_EQ(opened[MainCommand::Choices], 0);
  EXPECT_EQ(opened[MainCommand::Opening], 0);
  EXPECT_EQ(opened[MainCommand::TeacherAssignment], 0);
  SaveNewLesson(io, "MÜZİK", "MZ", 2);
  SaveNewClass(io, "9A", 4);
  SaveNewStudent(io, "1", "ECE", "9A");
  SaveNewTeacher(io, "ALİ CAN", "");
  form->RunCommand(MainCommand::Choices);
  form->RunCommand(MainCommand::Opening);
  form->RunCommand(MainCommand::TeacherAssignment);
  EXPECT_EQ(opened[MainCommand::Choices], 1);
  EXPECT_EQ(opened[MainCommand::Opening], 1);
  EXPECT_EQ(opened[MainCommand::TeacherAssignment], 1);
  // A click on the tile runs the same command.
  QTest::mouseClick(form->Tile(MainCommand::Lessons), Qt::LeftButton);
  EXPECT_EQ(opened[MainCommand::Lessons], 1);
}

}  // namespace
}  // namespace tabloria
