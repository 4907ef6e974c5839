// The teacher and room assignment screens, driven through their widgets on a small timetable:
// a two-hour lesson and a one-hour lesson placed side by side.
#include <QPushButton>

#include "app/demo_school.h"
#include "app/preparation_session.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"
#include "list_screen_helpers.h"
#include "screens/kit/warning_form.h"
#include "screens/prep/table_form.h"
#include "screens/school/common_form.h"
#include "screens/school/div_gr_form.h"
#include "screens/school/rele_form.h"
#include "screens/school/tele2_form.h"
#include "screens/school/tele_form.h"
#include "screens/school/week_grid.h"
#include "support/cli_runner.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::Column;
using testing::ModalAnswer;

// RESİM (2 hours) placed at hours 1-2 in column 1, MÜZİK (1 hour) at hour 2 in column 2; week map
// Monday periods 1..3 = hours 1..3. Teachers AYŞE and BURAK, rooms LAB and SALON.
class AssignmentScreenTest : public testing::ScreenTest {
 protected:
  // The lessons are saved first because each teacher is entered with a lesson. With one day whose
  // period p is hour p, hours and periods coincide in the checks. The two groups share hour 2 and
  // nothing else, so that hour decides whether they can have the same teacher or room.
  AssignmentScreenTest() {
    SaveNewClass(io, "9-A", 4);
    SaveNewLesson(io, "RESİM", "RS", 2);
    SaveNewLesson(io, "MÜZİK", "MZ", 1);
    SaveNewTeacher(io, "AYŞE", "RESİM");
    SaveNewTeacher(io, "BURAK", "MÜZİK");
    SaveNewRoom(io, "LAB", "LB");
    SaveNewRoom(io, "SALON", "SL");
    resim = AddGroup(io, LessonNoByName(io, "RESİM"));
    muzik = AddGroup(io, LessonNoByName(io, "MÜZİK"));
    PrepareWorkingTables(engine);
    io.Table.HourCount = 3;
    io.Table.ClassCount = 2;
    for (int p = 1; p <= 3; ++p) io.Table.WeekMap[1][p] = p;
    EXPECT_TRUE(PlaceGroup(engine, 1, 1, resim));
    EXPECT_TRUE(PlaceGroup(engine, 2, 2, muzik));
  }
  // Rows on the screens count from 1 and the items from 0. The result is the record number that
  // groups store, which need not equal the row.
  int Teacher(int row) { return io.Teachers.items[row - 1].No; }
  int Room(int row) { return io.Rooms.items[row - 1].No; }

  TEngine engine{io};
  int resim = 0, muzik = 0;
};

TEST_F(AssignmentScreenTest, TeacherIsGivenFromEitherRowOfATwoHourGroupAndOnlyWhereFree) {
  TTeleForm screen(io, engine);
  // The list of placed groups is built before this screen is shown, and its result says whether
  // there is anything to show.
  ASSERT_TRUE(screen.BuildPlacedList());
  ASSERT_TRUE(testing::ShowActive(&screen));
  // Hour 1: RESİM; hour 2: RESİM, MÜZİK.
  EXPECT_EQ(Column(screen.CommonGrid(), 1), (QStringList{"RESİM", "RESİM", "MÜZİK"}));
  EXPECT_EQ(Column(screen.CommonGrid(), 0), (QStringList{"1", "1", "2"}));
  // A group has one row for each hour it meets, and either row selects the whole group. Sil stays
  // disabled because RESİM has no teacher to take away yet.
  ClickRow(screen.CommonGrid(), 2);  // RESİM's second row
  EXPECT_EQ(screen.CommonNo(), resim);
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
  // The last argument makes this a double click, which assigns the holder of that row to the
  // selected group. Both rows of RESİM then show the name.
  ClickRow(screen.HolderGrid(), 1, 1, true);  // AYŞE
  EXPECT_EQ(io.Groups.Find(resim)->Teacher, Teacher(1));
  EXPECT_EQ(Column(screen.CommonGrid(), 5), (QStringList{"AYŞE", "AYŞE", ""}));
  EXPECT_TRUE(screen.DeleteBtn()->isEnabled());
  // The week grid: AYŞE is busy at hours 1 and 2, RESİM starts at hour 1.
  EXPECT_EQ(screen.WeekGrid()->LookAt(1, 1).background, colours::kPurple);
  EXPECT_EQ(screen.WeekGrid()->LookAt(1, 1).foreground, colours::kYellow);
  EXPECT_EQ(screen.WeekGrid()->LookAt(1, 2).background, colours::kPurple);
  EXPECT_EQ(screen.WeekGrid()->LookAt(1, 3).background, colours::kBlack);

  // MÜZİK meets at hour 2, where AYŞE teaches: refused without a word.
  ClickRow(screen.CommonGrid(), 3);
  ClickRow(screen.HolderGrid(), 1, 1, true);
  EXPECT_EQ(io.Groups.Find(muzik)->Teacher, 0);
  ClickRow(screen.HolderGrid(), 2, 1, true);  // BURAK
  EXPECT_EQ(io.Groups.Find(muzik)->Teacher, Teacher(2));

  // "Sil" on RESİM's first row: cancelled first, then confirmed.
  ClickRow(screen.CommonGrid(), 1);
  {
    // The answer is prepared before the click, because the click returns only once the question is
    // closed. The braces end it there, so the next question gets its own answer.
    ModalAnswer no("TWarningForm", [](QDialog* d) { d->reject(); });
    screen.DeleteBtn()->click();
  }
  EXPECT_EQ(io.Groups.Find(resim)->Teacher, Teacher(1));
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { d->accept(); });
    screen.DeleteBtn()->click();
  }
  EXPECT_EQ(io.Groups.Find(resim)->Teacher, 0);
  EXPECT_EQ(io.Teachers.Find(Teacher(1))->TB[1], 0);
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { d->accept(); });
    // After the single removal BURAK is the one teacher still assigned, and clearing takes him
    // from MÜZİK too.
    screen.ClearBtn()->click();
  }
  EXPECT_EQ(io.Groups.Find(muzik)->Teacher, 0);
  EXPECT_FALSE(screen.ExportBtn()->isEnabled()) << "no export screen was given";
  screen.close();
}

TEST_F(AssignmentScreenTest, OpeningTheRoomScreenLeavesASharedRoomWithTheFirstGroupListed) {
  // Both groups claim LAB at hour 2; RESİM comes first in the placed-group list.
  io.Groups.Find(resim)->Room = Room(1);
  io.Groups.Find(muzik)->Room = Room(1);
  TReleForm screen(io, engine);
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_EQ(io.Groups.Find(resim)->Room, Room(1));
  EXPECT_EQ(io.Groups.Find(muzik)->Room, 0);
  EXPECT_EQ(Column(screen.CommonGrid(), 5), (QStringList{"LAB", "LAB", ""}));
  ClickRow(screen.CommonGrid(), 3);  // MÜZİK
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
  ClickRow(screen.HolderGrid(), 1, 1, true);  // LAB is taken at hour 2
  EXPECT_EQ(io.Groups.Find(muzik)->Room, 0);
  ClickRow(screen.HolderGrid(), 2, 1, true);  // SALON
  EXPECT_EQ(io.Groups.Find(muzik)->Room, Room(2));
  EXPECT_EQ(io.Rooms.Find(Room(2))->TB[2], muzik);
  EXPECT_EQ(screen.WeekGrid()->LookAt(1, 2).background, colours::kPurple);
  EXPECT_EQ(screen.WeekGrid()->LookAt(1, 2).foreground, colours::kYellow);
  // The load counts hours, not groups: LAB has the two hours of RESİM and SALON the single hour of
  // MÜZİK.
  EXPECT_EQ(Column(screen.HolderGrid(), 3), (QStringList{"2", "1"})) << "weekly loads";
  screen.close();
}

TEST_F(AssignmentScreenTest, FromTheTimetableAnUnplacedGroupTakesAnyTeacherAndGivesItBackClean) {
  const int drama = AddGroup(io, LessonNoByName(io, "RESİM"));  // not placed
  io.Teachers.Find(Teacher(2))->TB[3] = 999;                    // held elsewhere at hour 3
  TTele2Form screen(io, engine);
  // Starts at -1 so that the 0 expected at the end can only have come from Open(). The checks run
  // inside the answer, while Open() is still waiting for the screen to close.
  int taught = -1;
  {
    ModalAnswer work("TTele2Form", [&](QDialog*) {
      EXPECT_EQ(screen.TeacherNo(), Teacher(2));
      EXPECT_EQ(screen.CommonNo(), drama);
      EXPECT_EQ(screen.TaughtGroup(), 0);
      EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
      // None of the three groups has a teacher, so all are listed here; once drama gets BURAK, two
      // remain.
      EXPECT_EQ(Column(screen.NlGrid(), 1).size(), 3);
      EXPECT_EQ(screen.CommonTimes()->text(), "");

      // The group is looked up by its number, since its row depends on how the list is sorted. It
      // has no hours that could clash, so BURAK can take it although hour 3 is held elsewhere, and
      // its 2 hours still count in his load.
      ClickRow(screen.CommonGrid(), screen.CommonGrid()->view().RowOf(drama), 1, true);
      EXPECT_EQ(io.Groups.Find(drama)->Teacher, Teacher(2));
      EXPECT_EQ(screen.TaughtGroup(), drama);
      EXPECT_EQ(Column(screen.NlGrid(), 1).size(), 2);
      EXPECT_EQ(Column(screen.TeacherGrid(), 4)[1], "2") << "BURAK's load here";
      // A placed group shows its times.
      ClickRow(screen.CommonGrid(), screen.CommonGrid()->view().RowOf(resim));
      EXPECT_EQ(screen.CommonTimes()->text(), " Pazartesi 1.DERS Pazartesi 2.DERS");
      {
        // The selected row is RESİM by now, yet the button takes drama back: it acts on the group
        // this teacher was given, not on the row clicked last.
        ModalAnswer yes("TWarningForm", [](QDialog* d) { d->accept(); });
        screen.DeleteBtn()->click();
      }
      EXPECT_EQ(io.Groups.Find(drama)->Teacher, 0);
      EXPECT_EQ(io.Teachers.Find(Teacher(2))->TB[3], 999) << "an unplaced group marked nothing";
      screen.close();
    });
    taught = screen.Open(Teacher(2), drama);
  }
  EXPECT_EQ(taught, 0) << "the teacher's group was given back before closing";
}

// Double clicks holder rows one after another until the group of the current row takes one.
void GiveFirstFreeHolder(TAssignmentScreen& s, const std::function<int(int)>& holder_of) {
  // The group number is read once, before any double click. A refused holder leaves the group at 0
  // and the next row is tried; a group that already has one, such as on its second row, is left
  // alone. If nobody is free the loop ends and the group stays without.
  const int group = s.CommonNo();
  for (int r = 1; r <= s.HolderGrid()->view().RowCount() && holder_of(group) == 0; ++r) {
    ClickRow(s.HolderGrid(), r, 1, true);
  }
}

class AssignmentTileTest : public testing::MainWindowTest {
 protected:
  // Through the two tiles: every teacher taken away first, then each row of the placed-group list
  // given the first teacher and the first room that are free. Returns the rows of the list.
  int AssignEveryPlacedGroup() {
    const std::function<int(int)> teacher_of = [this](int g) { return io.Groups.Find(g)->Teacher; };
    const std::function<int(int)> room_of = [this](int g) { return io.Groups.Find(g)->Room; };
    int rows = 0;
    // Teachers are cleared first, so each one found afterwards was given through the screen. Rooms
    // are not cleared: a group that already has one keeps it.
    for (auto [tile, screen] : {std::pair{MainCommand::TeacherAssignment, "TTeleForm"},
                                {MainCommand::RoomAssignment, "TReleForm"}}) {
      // A plain variable, because a lambda in C++17 cannot capture a structured binding such as
      // tile.
      const bool teachers = tile == MainCommand::TeacherAssignment;
      ModalAnswer answer(screen, [&](QDialog* d) {
        auto* s = static_cast<TAssignmentScreen*>(d);
        if (teachers) {
          ModalAnswer yes("TWarningForm", [](QDialog* w) { w->accept(); });
          s->ClearBtn()->click();
        }
        rows = s->CommonGrid()->view().RowCount();
        for (int r = 1; r <= rows; ++r) {
          ClickRow(s->CommonGrid(), r);
          GiveFirstFreeHolder(*s, teachers ? teacher_of : room_of);
        }
        // Rejecting the dialog undoes nothing: each double click has already changed the group's
        // record.
        d->reject();
      });
      QTest::mouseClick(main_form.Tile(tile), Qt::LeftButton);
      // Without this check a tile that opened no screen would pass unnoticed, as the work above
      // would simply not run.
      EXPECT_TRUE(answer.fired()) << screen;
    }
    return rows;
  }
};

TEST_F(AssignmentTileTest, TheTilesOpenTheScreensOnlyOnATimetableWithPlacedGroups) {
  ASSERT_TRUE(OpenSignedIn("123456"));
  SaveNewTeacher(io, "AYŞE", "RESİM");
  SaveNewRoom(io, "LAB", "LB");
  SaveNewLesson(io, "RESİM", "RS", 2);
  const int g = AddGroup(io, LessonNoByName(io, "RESİM"));
  QWidget* teacher_tile = main_form.Tile(MainCommand::TeacherAssignment);
  QWidget* room_tile = main_form.Tile(MainCommand::RoomAssignment);
  ASSERT_NE(teacher_tile, nullptr);
  {
    // The school has a teacher, a room and a group, but the group is not placed. The answer is
    // optional because the screen should not appear; if it did, it would be closed and the check
    // on fired() would fail.
    ModalAnswer none("TTeleForm", [](QDialog* d) { d->reject(); });
    none.Optional();
    const QString said =
        testing::WarningOf([&] { QTest::mouseClick(teacher_tile, Qt::LeftButton); });
    EXPECT_FALSE(none.fired()) << "no group is placed";
    EXPECT_TRUE(said.contains("Yerleşmiş grup yok")) << said.toStdString();
  }
  // Placing the one group is all that changes, and both tiles then open their screens.
  PrepareWorkingTables(engine);
  ASSERT_TRUE(PlaceGroup(engine, 1, 1, g));
  for (auto [tile, screen] : {std::pair{teacher_tile, "TTeleForm"}, {room_tile, "TReleForm"}}) {
    ModalAnswer shown(screen, [](QDialog* d) { d->reject(); });
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_TRUE(shown.fired()) << screen;
  }
}

TEST_F(AssignmentTileTest, DemoTimetableGetsTeachersAndRoomsThatTheCliCheckAccepts) {
  FillDemoSchool(io, {40, 5});
  io.SaveAll();
  ASSERT_TRUE(OpenSignedIn("1"));
  {
    RunHooks hooks;
    PreparationSession session(io, hooks);
    ASSERT_GT(session.Otomat({}).figures.placed, 0);
  }
  const int rows = AssignEveryPlacedGroup();
  ASSERT_GT(rows, 0);
  int with_teacher = 0, with_room = 0;
  for (const CommonType& g : io.Groups.items) {
    // Each comparison adds 1 or 0. Here some placed groups may stay without a teacher or room if
    // none is free, so the counts must just be above 0; whether the assignments clash is left to
    // the check command.
    with_teacher += g.Placed != 0 && g.Teacher > 0;
    with_room += g.Placed != 0 && g.Room > 0;
  }
  EXPECT_GT(with_teacher, 0);
  EXPECT_GT(with_room, 0);
  // The command line tool runs on the files, so without saving it would check the timetable as it
  // was before the assignments.
  io.SaveAll();
  const testing::CliRun check = testing::RunCli(tmp.path(), {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

// The whole way through the main window: the demo school's lessons without groups are opened on
// "Seçmeli Ders Açılması", the first lesson is split on the preparation screen, "Otomat" places
// the groups, teachers and rooms are given on their screens, and tabloria-cli accepts the files.
TEST_F(AssignmentTileTest, FromLessonsWithoutGroupsToATimetableWithTeachersAndRooms) {
  FillDemoSchool(io, {60, 5});
  io.SaveAll();
  ASSERT_TRUE(OpenSignedIn("1"));
  int lessons_opened = 0;
  {
    ModalAnswer opening("TCommonForm", [&](QDialog* d) {
      auto* s = static_cast<TCommonForm*>(d);
      // The demo school brings groups of its own. Deleting them all first makes the later count
      // exact: one new group for each lesson opened.
      testing::Entry(s->CommonMenu(), "TÜMÜNÜ SİL")->trigger();
      EXPECT_EQ(s->CommonGrid()->view().RowCount(), 0);
      testing::Entry(s->LessonMenu(), "TÜMÜNÜ SEÇ")->trigger();
      lessons_opened = s->CommonGrid()->view().RowCount();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(main_form.Tile(MainCommand::Opening), Qt::LeftButton);
  }
  ASSERT_GT(lessons_opened, 0);
  ASSERT_EQ(io.Groups.Count(), lessons_opened);
  // The first group in the records is also row 1 of the preparation screen's list, the row split
  // below. The check for two groups of this lesson depends on that order.
  const int split_lesson = io.Groups.items.front().Lesson;

  QString said;
  {
    ModalAnswer table("TTableForm", [&](QDialog* d) {
      auto* t = static_cast<TTableForm*>(d);
      {
        ModalAnswer two("TDivGrForm", [](QDialog* g) {
          auto* f = static_cast<TDivGrForm*>(g);
          f->Choose(2);
          QTest::mouseClick(f->OkBtn(), Qt::LeftButton);
        });
        ClickRow(t->GroupGrid(), 1);
        // The menu is prepared after the row is chosen, since the entry is tested for being
        // enabled on that row.
        t->PrepareMenu();
        ASSERT_TRUE(t->MenuAction("BÖL")->isEnabled());
        t->MenuAction("BÖL")->trigger();
      }
      // Set up after the split is done and before Otomat runs, so that the text kept is the
      // closing message of Otomat.
      ModalAnswer message("TWarningForm", [&](QDialog* w) {
        said = qobject_cast<TWarningForm*>(w)->TextArea()->toPlainText();
        w->accept();
      });
      t->RunOtomat();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(main_form.Tile(MainCommand::Preparation), Qt::LeftButton);
    ASSERT_TRUE(table.fired());
  }
  EXPECT_EQ(GroupCountOfLesson(io, split_lesson), 2);
  // Splitting keeps the old group and adds one, so the total grows by one while the lesson has
  // two.
  EXPECT_EQ(io.Groups.Count(), lessons_opened + 1);
  EXPECT_EQ(said, "Yerleşmeyen ders kalmadı !");

  ASSERT_GT(AssignEveryPlacedGroup(), 0);
  // Stricter than the demo test above: each group must be placed and have a teacher. Rooms are not
  // required here.
  for (const CommonType& g : io.Groups.items) {
    EXPECT_NE(g.Placed, 0) << g.No;
    EXPECT_GT(g.Teacher, 0) << g.No;
  }
  io.SaveAll();  // as the main window does when it closes
  const testing::CliRun check = testing::RunCli(tmp.path(), {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

}  // namespace
}  // namespace tabloria
