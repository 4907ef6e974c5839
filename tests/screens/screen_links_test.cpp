// Every tile and button of the main window and every entry of the print menu, clicked through the
// real screen set on a program that passes every guard: each opens its own screen, none is silently
// dead. A refused click says why.
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>

#include "app/demo_school.h"
#include "app/preparation_session.h"
#include "list_screen_helpers.h"
#include "output/programme_changes.h"
#include "screen_fixture.h"
#include "screens/kit/warning_form.h"
#include "screens/print/print_menu_form.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

using testing::ModalAnswer;
using testing::WarningOf;

struct Link {
  MainCommand command;
  const char* screen;
};

// What each click must open, by class name: written apart from the screen set's own table.
constexpr Link kTiles[] = {
    {MainCommand::Lessons, "TLessonForm"},          {MainCommand::Classes, "TClssForm"},
    {MainCommand::Students, "TStudentForm"},        {MainCommand::Rooms, "TRoomForm"},
    {MainCommand::Teachers, "TTeacherForm"},        {MainCommand::Choices, "TStLeForm"},
    {MainCommand::Opening, "TCommonForm"},          {MainCommand::Preparation, "TTableForm"},
    {MainCommand::TeacherAssignment, "TTeleForm"},  {MainCommand::RoomAssignment, "TReleForm"},
    {MainCommand::Printing, "TPrintMenuForm"},      {MainCommand::Backup, "TBackupForm"},
    {MainCommand::Programs, "TProgForm"},           {MainCommand::ExcelImport, "TOkulExcForm"},
    {MainCommand::Maintenance, "TMaintenanceForm"}, {MainCommand::Settings, "TOptionForm"},
    {MainCommand::NetBackup, "TfrmBackupManager"},  {MainCommand::Support, "TfrmSupport"},
    {MainCommand::Contact, "TfrmCommunication"},
};

struct Entry {
  PrintMenuEntry entry;
  const char* screen;
};

constexpr Entry kPrintEntries[] = {
    {PrintMenuEntry::TeacherProgrammes, "TPreviewForm"},
    {PrintMenuEntry::StudentProgrammes, "TPreviewForm"},
    {PrintMenuEntry::ChoiceSheet, "TLePrintForm"},
    {PrintMenuEntry::ExcelExport, "TSuperExcForm"},
    {PrintMenuEntry::Attendance, "TCnPrintForm"},
    {PrintMenuEntry::ChangeList, "TChangeListForm"},
};

class ScreenLinksTest : public testing::MainWindowTest {
 protected:
  // The demo school saved, opened by the main window as a signed-in user sees it.
  void OpenDemo() {
    FillDemoSchool(io, DemoOptions{120, 3});
    io.SaveAll();
    ASSERT_TRUE(OpenSignedIn("1"));
  }

  // Clicks the button: the screen must come up (inside runs on it, then it is closed) and nothing
  // else. Any other dialog that comes up instead is closed too and named, so that a wrong link
  // fails the test instead of leaving a dialog open.
  void ExpectOpens(QWidget* button, const char* screen,
                   const std::function<void(QDialog*)>& inside = {}) {
    SCOPED_TRACE(screen);
    bool opened = false;
    QStringList others;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      if (d->objectName() != QString::fromUtf8(screen)) {
        const auto* box = qobject_cast<TWarningForm*>(d);
        others << d->objectName() + (box ? ": " + box->TextArea()->toPlainText() : QString());
        d->reject();
        return;
      }
      poll.stop();
      opened = true;
      if (inside) inside(d);
      d->reject();
    });
    poll.start();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(opened) << "nothing opened";
    EXPECT_TRUE(others.isEmpty()) << others.join(", ").toStdString();
  }
};

TEST_F(ScreenLinksTest, EveryTileButtonAndPrintMenuEntryOpensItsScreen) {
  OpenDemo();
  {
    RunHooks hooks;
    PreparationSession session(io, hooks);
    ASSERT_GT(session.Otomat({}).figures.placed, 0);
  }
  PublishEveryone(io);  // so that the change list opens
  io.SaveAll();
  for (const MainCommand c : {MainCommand::Choices, MainCommand::Opening, MainCommand::Preparation,
                              MainCommand::TeacherAssignment, MainCommand::RoomAssignment}) {
    ASSERT_TRUE(GuardHolds(io, RuleOf(c).guard)) << static_cast<int>(c);
  }

  // Every command but the password question is a tile or button of the window.
  ASSERT_EQ(std::size(kTiles), static_cast<size_t>(MainCommand::EntryPassword));
  EXPECT_EQ(main_form.Tile(MainCommand::EntryPassword), nullptr);
  for (const Link& link : kTiles) {
    QWidget* tile = main_form.Tile(link.command);
    ASSERT_NE(tile, nullptr) << link.screen;
    if (link.command != MainCommand::Printing) {
      ExpectOpens(tile, link.screen);
      continue;
    }
    ExpectOpens(tile, link.screen, [this](QDialog* d) {
      auto* menu = qobject_cast<TPrintMenuForm*>(d);
      ASSERT_NE(menu, nullptr);
      for (const Entry& e : kPrintEntries) {
        ASSERT_TRUE(menu->EntryBtn(e.entry)->isEnabled()) << e.screen;
        ExpectOpens(menu->EntryBtn(e.entry), e.screen);
      }
    });
  }
}

// Teachers and rooms are there but nothing is placed: the assignment tiles say so.
TEST_F(ScreenLinksTest, AssignmentTilesWithoutPlacedGroupsSayWhy) {
  OpenDemo();
  for (const MainCommand c : {MainCommand::TeacherAssignment, MainCommand::RoomAssignment}) {
    ASSERT_TRUE(GuardHolds(io, RuleOf(c).guard));
    ModalAnswer shown(c == MainCommand::TeacherAssignment ? "TTeleForm" : "TReleForm",
                      [](QDialog* d) { d->reject(); });
    shown.Optional();
    const QString said = WarningOf([&] { QTest::mouseClick(main_form.Tile(c), Qt::LeftButton); });
    EXPECT_FALSE(shown.fired());
    EXPECT_TRUE(said.contains("Yerleşmiş grup yok")) << said.toStdString();
  }
}

}  // namespace
}  // namespace tabloria
