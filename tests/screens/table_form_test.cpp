// The preparation screen and its two dialogs, driven through their widgets on demo schools in a
// temporary folder: opening, seating by hand, the week map, the enable rules, "Otomat" stopped by
// "Durdur", the hour restrictions and the engine settings.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/main_commands.h"
#include "data/queries.h"
#include "engine/grid_settings.h"
#include "engine/hand_actions.h"
#include "engine/hour_restrictions.h"
#include "engine/placement_ops.h"
#include "list_screen_helpers.h"
#include "output/programme_changes.h"
#include "screens/kit/look_grid.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/prep/arrange_form.h"
#include "screens/prep/cm_close_form.h"
#include "screens/prep/prep_option_form.h"
#include "screens/prep/table_form.h"
#include "screens/school/tele2_form.h"
#include "support/cli_runner.h"
#include "support/cli_schools.h"
#include "support/session_probe.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::ModalAnswer;
using testing::WarningOf;

// Every byte of the groups, lessons, students and the timetable record: equal snapshots mean that
// nothing changed.
std::string Snapshot(const TIOObj& io) {
  std::string out;
  for (const CommonType& g : io.Groups.items)
    out.append(reinterpret_cast<const char*>(&g), sizeof g);
  for (const LessonType& l : io.Lessons.items)
    out.append(reinterpret_cast<const char*>(&l), sizeof l);
  for (const StudentType& s : io.Students.items) {
    out.append(reinterpret_cast<const char*>(&s), sizeof s);
  }
  out.append(reinterpret_cast<const char*>(&io.Table), sizeof io.Table);
  return out;
}

// Clicks (twice: double clicks) a cell of a grid, scrolled into view first.
void ClickCell(QAbstractItemView* grid, int row, int column, bool twice = false) {
  grid->scrollTo(grid->model()->index(row, column));
  ClickRow(grid, row, column, twice);
}

class TableFormTest : public testing::ScreenTest {
 protected:
  // extra > 0: cells closed so that that many groups find no place (the search runs long).
  void Open(int students, int extra = 0) {
    FillDemoSchool(io, {students, 1});
    if (extra > 0) CloseCellsForOverflow(io, extra);
    io.SaveAll();
    ASSERT_TRUE(testing::ShowActive(form));
  }
  // The text of the hour × class grid's cell.
  QString GridText(int row, int column) const {
    return form->TableGrid()->model()->index(row, column).data().toString();
  }
  // The body row of the grid that shows the cell [hour, class].
  int RowOf(int hour, int column) const { return (hour - 1) * io.Table.ClassCount + column; }

  QWidget owner;
  TProgramHazirlamaOptionForm* options = new TProgramHazirlamaOptionForm(io, &owner);
  TCmCloseForm* restrictions = new TCmCloseForm(io, &owner);
  TTableForm* form = new TTableForm(io, *options, *restrictions, &owner);
};

TEST_F(TableFormTest, OpeningShowsTheGridListsAndCounters) {
  Open(300);
  const GroupCounts c = CountGroups(io);
  ASSERT_GT(c.total, 0);
  EXPECT_EQ(form->Box("TotalEd")->text().toInt(), c.total);
  EXPECT_EQ(form->Box("PlacedEd")->text(), "0");
  EXPECT_EQ(form->Box("UnplacedEd")->text().toInt(), c.total);
  EXPECT_EQ(form->Box("ElapsedEd")->text(), "00:00:00");
  EXPECT_TRUE(form->Button("OtomatBtn")->isEnabled());
  EXPECT_FALSE(form->Button("ArrangeBtn")->isEnabled());
  EXPECT_FALSE(form->LevelLabel()->isVisible());
  EXPECT_FALSE(form->Button("LinkBtn")->isVisible());
  EXPECT_FALSE(form->ExactCheck()->isEnabled()) << "no exact mode is wired";

  EXPECT_EQ(form->TableGrid()->model()->rowCount(), io.Table.HourCount * io.Table.ClassCount + 1);
  EXPECT_EQ(GridText(0, 2), "DERSİN ADI");
  for (int h = 1; h <= io.Table.HourCount; ++h)
    EXPECT_EQ(GridText(RowOf(h, 2), 0), QString("S-%1").arg(h));
  EXPECT_EQ(form->GroupGrid()->view().RowCount(), static_cast<int>(io.Groups.items.size()));
  EXPECT_EQ(form->StudentGrid()->view().RowCount(), 300);
  EXPECT_EQ(form->SelectedGroup(), io.Groups.items[0].No);
  EXPECT_EQ(form->SelectedStudent(), io.Students.items[0].No);
  EXPECT_EQ(form->Picked(), TTableForm::PickedList::Groups);

  // The teacher line and properties boxes follow the group list.
  ClickRow(form->GroupGrid(), 2);
  const CommonType& g = io.Groups.items[1];
  EXPECT_EQ(form->SelectedGroup(), g.No);
  EXPECT_EQ(form->TeacherLabel()->text(), " " + QString::fromStdString(TeacherName(io, g.Teacher)));
  ClickRow(form->StudentGrid(), 3);
  EXPECT_EQ(form->Picked(), TTableForm::PickedList::Students);
  EXPECT_EQ(form->SelectedStudent(), io.Students.items[2].No);
}

TEST_F(TableFormTest, DoubleClickSeatsByHandAndAnEmptyCellSeatsNobody) {
  Open(300);
  TEngine& e = SessionProbe::Engine(form->session());
  // Place one group by "YERLEŞTİR" and find a student who may be seated in it by hand.
  const int g = io.Groups.items[0].No;
  form->PrepareMenu();
  ASSERT_TRUE(form->MenuAction("YERLEŞTİR")->isEnabled());
  form->MenuAction("YERLEŞTİR")->trigger();
  ASSERT_TRUE(io.Groups.Find(g)->Placed);
  int student = 0;
  for (const StudentType& s : io.Students.items) {
    if (CanSeatByHand(e, s.No, g)) {
      student = s.No;
      break;
    }
  }
  ASSERT_NE(student, 0);
  form->StudentGrid()->SelectByNumber(student);
  ASSERT_EQ(form->SelectedStudent(), student);

  int empty_row = 0;
  for (int r = 1; r < form->TableGrid()->model()->rowCount() && empty_row == 0; ++r) {
    if (TableRowGroup(e, r) == 0) empty_row = r;
  }
  const std::string before = Snapshot(io);
  ClickCell(form->TableGrid(), empty_row, 2, true);
  EXPECT_EQ(form->GridGroup(), 0);
  EXPECT_EQ(Snapshot(io), before) << "an empty cell seats nobody";

  const CommonType& placed = *io.Groups.Find(g);
  const int row = RowOf(placed.Hour, placed.Column);
  const int count = placed.StCount;
  ClickCell(form->TableGrid(), row, 2, true);
  EXPECT_EQ(form->GridGroup(), g);
  EXPECT_TRUE(GroupHoldsStudent(placed, student));
  EXPECT_EQ(placed.StCount, count + 1);
  EXPECT_EQ(GridText(row, 4), QString::number(count + 1));
}

TEST_F(TableFormTest, WeekMapDoubleClickEmptiesAndMapsOncePerPeriodUnit) {
  FillDemoSchool(io, {300, 1});
  io.Table.PeriodUnit = 1;
  for (int d = 1; d <= 7; ++d) io.Table.WeekMap[d].fill(0);
  io.Table.WeekMap[1][1] = 3;
  ASSERT_TRUE(testing::ShowActive(form));
  TLookGrid* week = form->WeekGrid();
  EXPECT_EQ(week->model()->index(1, 1).data().toString(), "S-3");
  EXPECT_EQ(week->model()->index(0, 0).data().toString(), "[ 1 ]");

  ClickCell(form->TableGrid(), RowOf(5, 1), 2);  // hour 5 is the grid's current hour
  ClickCell(week, 1, 1, true);
  EXPECT_EQ(io.Table.WeekMap[1][1], 0) << "a mapped cell empties, whatever hour is selected";
  ClickCell(week, 2, 4, true);
  EXPECT_EQ(io.Table.WeekMap[2][4], 5);
  ClickCell(week, 3, 4, true);
  EXPECT_EQ(io.Table.WeekMap[3][4], 0) << "hour 5 is mapped once already";
  EXPECT_EQ(week->model()->index(2, 4).data().toString(), "S-5");
  ClickCell(week, 0, 4, true);
  ClickCell(week, 2, 0, true);
  EXPECT_EQ(io.Table.WeekMap[2][4], 5) << "headers map nothing";
}

TEST_F(TableFormTest, MenuAndButtonsFollowWhatIsPlaced) {
  Open(30);
  form->PrepareMenu();
  EXPECT_EQ(form->MenuAction("EKSİK YERLEŞTİR")->isEnabled(), true);
  EXPECT_FALSE(form->MenuAction("UYGUNLARI YERLEŞTİR")->isEnabled()) << "no fill dialog wired";
  EXPECT_FALSE(form->MenuAction("BÖL")->isEnabled()) << "no split dialog wired";
  const LessonType& l = *io.Lessons.Find(io.Groups.items[0].Lesson);
  EXPECT_EQ(form->MenuAction("SİL")->isEnabled(), l.grc != 1);

  form->MenuAction("EKSİK YERLEŞTİR")->trigger();
  form->PrepareMenu();
  EXPECT_NE(form->MenuAction("TAM YERLEŞTİR"), nullptr);
  form->MenuAction("TAM YERLEŞTİR")->trigger();

  const QString said =
      WarningOf([&] { QTest::mouseClick(form->Button("OtomatBtn"), Qt::LeftButton); });
  ASSERT_EQ(CountGroups(io).unplaced, 0) << said.toStdString();
  EXPECT_EQ(said, "Yerleşmeyen ders kalmadı !");
  EXPECT_FALSE(form->Button("OtomatBtn")->isEnabled());
  EXPECT_TRUE(form->Button("ArrangeBtn")->isEnabled());
  EXPECT_EQ(form->Box("UnplacedEd")->text(), "0");
  form->PrepareMenu();
  EXPECT_FALSE(form->MenuAction("EKSİK YERLEŞTİR")->isEnabled());
  EXPECT_FALSE(form->MenuAction("YERLEŞTİR")->isEnabled());

  // "Temizle" asks first, naming how many placements go; "Hayır" keeps them, "Evet" empties the
  // timetable again.
  const int placed = CountGroups(io).placed;
  QString asked;
  {
    ModalAnswer no("TWarningForm", [&](QDialog* d) {
      asked = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      d->reject();
    });
    QTest::mouseClick(form->Button("ClearBtn"), Qt::LeftButton);
  }
  EXPECT_TRUE(asked.contains(QString("%1 grubun yerleşimi silinecek").arg(placed)))
      << asked.toStdString();
  EXPECT_EQ(CountGroups(io).placed, placed);
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { d->accept(); });
    QTest::mouseClick(form->Button("ClearBtn"), Qt::LeftButton);
  }
  EXPECT_EQ(CountGroups(io).placed, 0);
  EXPECT_TRUE(form->Button("OtomatBtn")->isEnabled());
  EXPECT_FALSE(form->Button("ArrangeBtn")->isEnabled());
}

// The teacher line, the properties boxes and the hidden link button.
TEST_F(TableFormTest, TeacherLinePropertiesAndLinkButton) {
  FillDemoSchool(io, {300, 1});
  CommonType& g = io.Groups.items[0];
  LessonType& l = *io.Lessons.Find(g.Lesson);
  l.gr_mn = 12, l.gr_mx = 30, l.te_mx = 0;
  ASSERT_TRUE(testing::ShowActive(form));
  EXPECT_EQ(form->Box("GrMnEd")->text(), "12");
  EXPECT_EQ(form->Box("GrMxEd")->text(), "30");
  EXPECT_EQ(form->Box("TeMxEd")->text(), "") << "0 shows empty";
  QTest::mouseDClick(form->Box("GrMxEd"), Qt::LeftButton);
  EXPECT_EQ(l.gr_mx, 0);
  EXPECT_EQ(l.gr_mn, 12);
  EXPECT_EQ(form->Box("GrMxEd")->text(), "");

  ASSERT_NE(g.Teacher, 0);
  QTest::mouseClick(form->Button("TeacherOffBtn"), Qt::LeftButton);
  EXPECT_EQ(g.Teacher, 0);
  EXPECT_EQ(form->TeacherLabel()->text(), " ");
  const std::string before = Snapshot(io);
  QTest::mouseDClick(form->TeacherLabel(), Qt::LeftButton);
  EXPECT_EQ(Snapshot(io), before) << "a group without a teacher stays as it is";

  int opened = 0, available = -1;
  form->SetLink([&](PreparationSession& session) {
    ++opened;
    EXPECT_EQ(&session, &form->session()) << "the link dialog works on the screen's session";
    available = SessionProbe::Engine(session).Available(1, 1);
  });
  EXPECT_FALSE(form->Button("LinkBtn")->isVisible());
  QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(form->width() - 5, form->height() - 2));
  ASSERT_TRUE(form->Button("LinkBtn")->isVisible());
  SessionProbe::Engine(form->session()).SetAvailable(1, 1, false);
  QTest::mouseClick(form->Button("LinkBtn"), Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(available, 1) << "the availability is reset before the link dialog opens";
}

// The groups placed, with their places, in group list order.
std::vector<std::array<int, 3>> Placements(const TIOObj& io) {
  std::vector<std::array<int, 3>> out;
  for (const CommonType& g : io.Groups.items) {
    if (g.Placed) out.push_back({g.No, g.Hour, g.Column});
  }
  return out;
}

// "Durdur" part-way through "Otomat" on the 1000-student demo school: the run ends early, the
// groups placed so far stay where they are, and the message counts the rest. "Durdur" is pressed
// when "Yerleşen" counts the fifth group; the run sees it at its next pump, ~30 ms later. The demo
// school places itself in a blink, so three of its groups are left without cells: the search then
// runs long enough to be stopped (and the settings' "Temizle", which reopens every cell, is off).
TEST_F(TableFormTest, OtomatStoppedPartWayKeepsWhatWasPlaced) {
  Open(1000, 3);
  options->ClearCheck()->setChecked(false);
  bool buttons_off = false;
  int placed_at_stop = 0;
  QLineEdit* placed_box = form->Box("PlacedEd");
  QObject::connect(placed_box, &QLineEdit::textChanged, form, [&](const QString& text) {
    if (!form->running() || placed_at_stop > 0 || text.toInt() < 5) return;
    buttons_off = !form->Button("OtomatBtn")->isEnabled() &&
                  !form->Button("ClearBtn")->isEnabled() &&
                  !form->Button("SettingsBtn")->isEnabled() && !form->TableGrid()->isEnabled() &&
                  !form->GroupGrid()->isEnabled() && !form->Button("CloseBtn")->isEnabled() &&
                  !form->Button("TeacherOffBtn")->isEnabled() &&
                  form->RunPanel()->StopBtn()->isEnabled() && form->LevelLabel()->isVisible();
    form->reject();  // Escape
    EXPECT_TRUE(form->isVisible()) << "the screen stays while the run goes on";
    placed_at_stop = CountGroups(io).placed;
    form->RunPanel()->StopBtn()->click();
  });
  QString said;
  std::vector<std::array<int, 3>> at_message;
  {
    ModalAnswer box("TWarningForm", [&](QDialog* d) {
      said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      at_message = Placements(io);
      EXPECT_FALSE(form->running()) << "the screen is back before the message";
      QTest::keyClick(d, Qt::Key_Return);
    });
    form->RunOtomat();
  }
  EXPECT_TRUE(buttons_off) << "while running only Durdur is live";
  ASSERT_GT(placed_at_stop, 0) << "the run ended before five groups were placed";
  const GroupCounts c = CountGroups(io);
  ASSERT_GT(c.unplaced, 0) << "the stop came too late to show anything";
  // The unfinished branch of the search is rolled back; the groups placed before it stay.
  EXPECT_GE(c.placed, placed_at_stop - 1);
  // The count, then one line saying why for each group left unplaced.
  const QStringList lines = said.split('\n');
  EXPECT_EQ(lines.front(), QString("Yerleşmeyen  %1  ders kaldı !").arg(c.unplaced));
  EXPECT_EQ(lines.size(), 3 + c.unplaced) << said.toStdString();
  EXPECT_EQ(Placements(io), at_message) << "rebuilding the rooms moves no group";
  EXPECT_EQ(form->Box("PlacedEd")->text().toInt(), c.placed);
  EXPECT_EQ(form->Box("UnplacedEd")->text().toInt(), c.unplaced);
  EXPECT_TRUE(form->Button("OtomatBtn")->isEnabled());
  EXPECT_FALSE(form->Button("ArrangeBtn")->isEnabled());
  EXPECT_FALSE(form->LevelLabel()->isVisible());
  EXPECT_FALSE(form->RunPanel()->StopBtn()->isEnabled());
  EXPECT_TRUE(form->TableGrid()->isEnabled());
  EXPECT_TRUE(form->Button("CloseBtn")->isEnabled());
  EXPECT_TRUE(form->Button("TeacherOffBtn")->isEnabled());
}

// After "Otomat" stopped with "Durdur", the next YERLEŞTİR is a run of its own: the stop request is
// cleared, only "Durdur" is live while it works, and it places its group. The run panel pumps at
// every check here, so "Durdur" pressed when "Yerleşen" counts five is seen at once.
TEST_F(TableFormTest, YerlestirAfterAStoppedOtomatPlacesItsGroup) {
  Open(300);
  form->RunPanel()->SetPumpEvery(0);
  QLineEdit* placed_box = form->Box("PlacedEd");
  bool running_seen = false;
  int group = 0;
  QObject::connect(placed_box, &QLineEdit::textChanged, form, [&](const QString& text) {
    if (!form->running()) return;
    if (group == 0 && text.toInt() >= 5) form->RunPanel()->StopBtn()->click();
    if (group == 0) return;
    running_seen = !form->Button("OtomatBtn")->isEnabled() &&
                   !form->Button("ClearBtn")->isEnabled() && !form->GroupGrid()->isEnabled() &&
                   !form->Button("CloseBtn")->isEnabled() &&
                   form->RunPanel()->StopBtn()->isEnabled() && form->LevelLabel()->isVisible();
  });
  const QString said = WarningOf([&] { form->RunOtomat(); });
  const GroupCounts stopped = CountGroups(io);
  ASSERT_GT(stopped.unplaced, 0) << said.toStdString();
  EXPECT_TRUE(said.startsWith(QString("Yerleşmeyen  %1  ders kaldı !").arg(stopped.unplaced)));

  for (const CommonType& g : io.Groups.items) {
    if (g.Placed == 0) {
      group = g.No;
      break;
    }
  }
  ASSERT_TRUE(form->GroupGrid()->SelectByNumber(group));
  ASSERT_EQ(form->SelectedGroup(), group);
  form->PrepareMenu();
  ASSERT_TRUE(form->MenuAction("YERLEŞTİR")->isEnabled());
  const QString after = WarningOf([&] { form->MenuAction("YERLEŞTİR")->trigger(); });
  EXPECT_NE(io.Groups.Find(group)->Placed, 0) << after.toStdString();
  EXPECT_TRUE(after.isEmpty()) << "a group placed needs no message: " << after.toStdString();
  EXPECT_TRUE(running_seen) << "YERLEŞTİR runs in the screen's running state";
  EXPECT_FALSE(form->running());
  EXPECT_FALSE(form->RunPanel()->StopBtn()->isEnabled());
  EXPECT_EQ(form->Box("PlacedEd")->text().toInt(), stopped.placed + 1);
}

// The students seated in a group, in ascending order.
std::vector<int> SeatedIn(const CommonType& g) {
  std::vector<int> out;
  for (int i = 1; i <= g.StCount; ++i) out.push_back(g.St[i]);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> ChangedPeople(const TIOObj& io, PersonKind kind) {
  std::vector<int> out;
  for (const ProgrammeChange& c : ChangedProgrammes(io, kind)) out.push_back(c.no);
  std::sort(out.begin(), out.end());
  return out;
}

// A group moved by hand after the programmes were handed out: "Temizle" takes the timetable out,
// "YERLEŞTİR" puts another group back where it was, "YER SINIRLAMALARI" closes the moved group's
// hour and "YERLEŞTİR" places it elsewhere, seating whoever of its lesson is free then. The
// students it seated before or after and its teacher are told of the change; nobody else, not the
// other group's people either.
TEST_F(TableFormTest, AGroupMovedByHandChangesItsStudentsAndTeacherOnly) {
  Open(300);
  // Two groups of two teachers: `kept` goes back to its place, `moved` does not.
  int moved = 0, kept = 0;
  for (const CommonType& g : io.Groups.items) {
    if (g.Teacher == 0) continue;
    if (kept == 0) {
      kept = g.No;
    } else if (g.Teacher != io.Groups.Find(kept)->Teacher &&
               g.Lesson != io.Groups.Find(kept)->Lesson) {
      moved = g.No;
      break;
    }
  }
  ASSERT_NE(moved, 0);
  const auto place = [&](int group) {
    ASSERT_TRUE(form->GroupGrid()->SelectByNumber(group));
    form->PrepareMenu();
    ASSERT_TRUE(form->MenuAction("YERLEŞTİR")->isEnabled());
    const QString said = WarningOf([&] { form->MenuAction("YERLEŞTİR")->trigger(); });
    ASSERT_NE(io.Groups.Find(group)->Placed, 0) << said.toStdString();
  };
  place(kept);
  place(moved);
  const CommonType& k = *io.Groups.Find(kept);
  const CommonType& g = *io.Groups.Find(moved);
  const int kept_hour = k.Hour, kept_column = k.Column, hour = g.Hour;
  const std::vector<int> kept_seated = SeatedIn(k), seated = SeatedIn(g);
  ASSERT_FALSE(seated.empty());
  ASSERT_FALSE(kept_seated.empty());
  PublishEveryone(io);
  ASSERT_TRUE(ChangedProgrammes(io, PersonKind::Students).empty());

  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { d->accept(); });
    QTest::mouseClick(form->Button("ClearBtn"), Qt::LeftButton);
  }
  ASSERT_EQ(g.Placed, 0);
  place(kept);
  ASSERT_EQ(std::make_pair(k.Hour, k.Column), std::make_pair(kept_hour, kept_column));
  ASSERT_EQ(SeatedIn(k), kept_seated);
  ModalAnswer close_hour("TCmCloseForm", [&](QDialog* d) {
    auto* dialog = qobject_cast<TCmCloseForm*>(d);
    dialog->AllCheck()->setChecked(false);  // this group only, not every group of its teacher
    dialog->HourGrid()->SetCurrent(hour, 1);
    QTest::keyClick(dialog->HourGrid(), Qt::Key_F8);
    QTest::mouseClick(dialog->CloseBtn(), Qt::LeftButton);
  });
  ASSERT_TRUE(form->GroupGrid()->SelectByNumber(moved));
  form->PrepareMenu();
  form->MenuAction("YER SINIRLAMALARI")->trigger();
  ASSERT_TRUE(close_hour.fired());
  ASSERT_EQ(g.HourOpen[hour], 0);
  place(moved);
  ASSERT_NE(g.Hour, hour);
  const std::vector<int> now = SeatedIn(g);
  std::vector<int> concerned;
  std::set_union(seated.begin(), seated.end(), now.begin(), now.end(),
                 std::back_inserter(concerned));
  ASSERT_TRUE(std::any_of(kept_seated.begin(), kept_seated.end(), [&](int s) {
    return !std::binary_search(concerned.begin(), concerned.end(), s);
  })) << "someone with a programme stays out of the move";

  EXPECT_EQ(ChangedPeople(io, PersonKind::Students), concerned);
  EXPECT_EQ(ChangedPeople(io, PersonKind::Teachers), std::vector<int>{g.Teacher});
  // Whoever sits in the group before and after is told the teacher's move, from the old hours.
  const std::string text = ChangedProgrammes(io, PersonKind::Teachers)[0].Text();
  EXPECT_EQ(text.rfind(LessonOfGroup(io, moved) + " " + std::to_string(hour) + ".", 0), 0) << text;
  EXPECT_NE(text.find("saatten " + std::to_string(g.Hour) + "."), std::string::npos) << text;
  for (const ProgrammeChange& c : ChangedProgrammes(io, PersonKind::Students)) {
    const bool stays = std::binary_search(seated.begin(), seated.end(), c.no) &&
                       std::binary_search(now.begin(), now.end(), c.no);
    if (stays) EXPECT_EQ(c.Text(), text) << c.no;
  }
}

// Nine students split five and four under the default least group size of ten: Otomat and
// YERLEŞTİR say so on the screen with the numbers and the setting to change.
TEST_F(TableFormTest, AGroupBelowTheLeastSizeIsExplainedOnTheScreen) {
  for (const std::vector<std::string>& args : testing::NineStudentsInTwoGroupsSteps()) {
    ASSERT_EQ(testing::RunCli(io.folders.Home, args).exit_code, 0) << args[0];
  }
  io.LoadAll();
  ASSERT_EQ(io.Table.GroupMin, 10);
  ASSERT_TRUE(testing::ShowActive(form));
  const QString said = WarningOf([&] { form->RunOtomat(); });
  EXPECT_TRUE(said.startsWith("Yerleşmeyen  2  ders kaldı !")) << said.toStdString();
  EXPECT_TRUE(said.contains("En az 10 öğrenci gerekiyor; bu gruba en çok 5 öğrenci düşüyor"))
      << said.toStdString();
  EXPECT_TRUE(said.contains("en az öğrenci sayısını")) << said.toStdString();

  ASSERT_TRUE(form->GroupGrid()->SelectByNumber(io.Groups.items[1].No));
  form->PrepareMenu();
  const QString one = WarningOf([&] { form->MenuAction("YERLEŞTİR")->trigger(); });
  EXPECT_TRUE(one.contains("En az 10 öğrenci gerekiyor")) << one.toStdString();
}

TEST_F(TableFormTest, F8TogglesTheHourForTheTeachersGroupsOnly) {
  FillDemoSchool(io, {300, 1});
  CommonType& lone = io.Groups.items[0];
  lone.Teacher = 0;
  CommonType& taught = io.Groups.items[1];
  ASSERT_NE(taught.Teacher, 0);
  const std::string before = Snapshot(io);

  ModalAnswer f8("TCmCloseForm", [&](QDialog* d) {
    auto* dialog = qobject_cast<TCmCloseForm*>(d);
    EXPECT_TRUE(dialog->AllCheck()->isChecked());
    EXPECT_EQ(dialog->TeacherLabel()->text(), "");
    QTest::keyClick(dialog->HourGrid(), Qt::Key_F8);
    EXPECT_EQ(dialog->StatusLabel()->text(), kNoTeacherToToggle) << "F8 says why it did nothing";
    QTest::mouseClick(dialog->CloseBtn(), Qt::LeftButton);
  });
  restrictions->Open(lone.No);
  EXPECT_EQ(Snapshot(io), before) << "a group without a teacher changes nothing";

  const uint8_t was = taught.HourOpen[1];
  ModalAnswer toggle("TCmCloseForm", [&](QDialog* d) {
    auto* dialog = qobject_cast<TCmCloseForm*>(d);
    EXPECT_EQ(dialog->HourGrid()->model()->index(1, 0).data().toString(), "S-1");
    QTest::keyClick(dialog->HourGrid(), Qt::Key_F8);
    QTest::mouseClick(dialog->CloseBtn(), Qt::LeftButton);
  });
  restrictions->Open(taught.No);
  for (const CommonType& g : io.Groups.items) {
    if (g.Teacher == taught.Teacher) {
      EXPECT_EQ(g.HourOpen[1], was ? 0 : 1) << g.No;
    }
  }
}

// Whether the text of a cell fits its column as the grid draws it: a header centred, a body text
// from its inset.
bool TextFits(TLookGrid* grid, int row, int column) {
  const CellLook look = grid->lookModel()->Look(row, column).look;
  QFont font = grid->font();
  font.setBold(look.bold);
  const int width = QFontMetrics(font).horizontalAdvance(QString::fromStdString(look.text));
  return (look.header ? 0 : kMiddleTextInset) + width <= grid->columnWidth(column);
}
bool TextFits(TListGrid* grid, int row, int column, const QString& text) {
  const CellLook look = grid->listModel()->Look(row, column);
  QFont font = grid->font();
  font.setBold(look.bold);
  return look.x + QFontMetrics(font).horizontalAdvance(text) <= grid->columnWidth(column);
}

// The longest teacher name beside its buttons, "S-10" and the other week-map hours, the day names
// and the group list's row numbers of a hundred and more show whole.
TEST_F(TableFormTest, NamesHoursAndGroupNumbersShowWhole) {
  FillDemoSchool(io, {1000, 1});
  const CommonType& g = io.Groups.items[0];
  ASSERT_NE(g.Teacher, 0);
  const std::string longest = "ABDURRAHMAN ŞERAFETTİN KARAKOÇ";  // the 30 characters a name holds
  io.Teachers.Find(g.Teacher)->Name.set(longest);
  ASSERT_EQ(io.Teachers.Find(g.Teacher)->Name.get(), longest);
  io.Table.WeekMap[5][8] = 10;
  io.Table.WeekMap[7][15] = 60;  // the last hour there is
  io.SaveAll();
  ASSERT_TRUE(testing::ShowActive(form));

  QLabel* name = form->TeacherLabel();
  EXPECT_EQ(name->text(), " " + QString::fromStdString(longest));
  EXPECT_GE(name->contentsRect().width(), name->fontMetrics().horizontalAdvance(name->text()));
  for (const char* button : {"TeacherBtn", "TeacherOffBtn"}) {
    EXPECT_FALSE(name->geometry().intersects(form->Button(button)->geometry())) << button;
  }

  TLookGrid* week = form->WeekGrid();
  int map_width = 0;
  for (int c = 0; c < week->model()->columnCount(); ++c) map_width += week->columnWidth(c);
  EXPECT_LE(map_width, week->viewport()->width()) << "the map's last periods are cut";
  for (int row = 0; row < week->model()->rowCount(); ++row) {
    for (int c = 0; c < week->model()->columnCount(); ++c) {
      EXPECT_TRUE(TextFits(week, row, c))
          << "week map " << row << "," << c << " \""
          << week->model()->index(row, c).data().toString().toStdString() << "\"";
    }
  }
  EXPECT_EQ(week->model()->index(5, 8).data().toString(), "S-10");

  TListGrid* groups = form->GroupGrid();
  const int rows = groups->view().RowCount();
  ASSERT_GE(rows, 100) << "the school must have a hundred groups and more";
  for (int row = 99; row <= rows; ++row) {
    const QString no = groups->listModel()->index(row, 0).data().toString();
    EXPECT_TRUE(TextFits(groups, row, 0, no)) << "No " << no.toStdString();
  }
  EXPECT_TRUE(TextFits(groups, 1, 0, "3600")) << "the largest school's last row";
}

// The hour whose cells the grid shows is named in its header, which stays in view however far the
// grid is scrolled.
TEST_F(TableFormTest, TheHeaderNamesTheShownHourWhereverTheGridIsScrolled) {
  Open(300);
  TLookGrid* grid = form->TableGrid();
  const int classes = io.Table.ClassCount;
  const int last = grid->model()->rowCount() - 1;
  struct Case {
    int row;
    int hour;
  };
  const Case cases[] = {{last, (last - 1) / classes + 1}, {RowOf(3, classes), 3}, {1, 1}};
  for (const Case& c : cases) {
    ClickCell(grid, c.row, 3);
    EXPECT_TRUE(testing::HeaderRowInView(grid)) << "row " << c.row;
    EXPECT_EQ(GridText(0, 0), QString("S-%1").arg(c.hour)) << "row " << c.row;
  }
}

// The selected rows of the lists, with focus and without, and the selected group's cells in the
// grid read at 4.5:1 at least, whatever colours their texts have.
TEST_F(TableFormTest, SelectedRowsAndTheSelectedGroupAreReadable) {
  Open(300);
  const int g = io.Groups.items[0].No;
  form->PrepareMenu();
  form->MenuAction("YERLEŞTİR")->trigger();
  const CommonType& placed = *io.Groups.Find(g);
  ASSERT_TRUE(placed.Placed);
  form->GroupGrid()->setFocus();
  form->GroupGrid()->SetCurrentRowIndex(1);
  ASSERT_EQ(form->SelectedGroup(), g);
  ASSERT_TRUE(form->GroupGrid()->hasFocus());
  struct Case {
    const char* what;
    QTableView* grid;
    int row, column;
  };
  const int grid_row = RowOf(placed.Hour, placed.Column);
  const Case cases[] = {
      {"group list, No", form->GroupGrid(), 1, 0},
      {"group list, lesson", form->GroupGrid(), 1, 1},
      {"group list, seated", form->GroupGrid(), 1, 6},
      {"student list without focus", form->StudentGrid(), 1, 1},
      {"grid, the group's lesson", form->TableGrid(), grid_row, 2},
      {"grid, the group's teacher", form->TableGrid(), grid_row, 5},
  };
  for (const Case& c : cases) {
    EXPECT_GE(testing::PaintedContrast(c.grid, c.row, c.column), kReadableContrast) << c.what;
  }
}

TEST_F(TableFormTest, SettingsStoreFourNumbersAndRefuseTooManyClasses) {
  FillDemoSchool(io, {30, 1});
  io.SaveAll();
  const TableType kept = io.Table;
  ModalAnswer refuse("TProgramHazirlamaOptionForm", [&](QDialog* d) {
    auto* dialog = qobject_cast<TProgramHazirlamaOptionForm*>(d);
    EXPECT_EQ(dialog->Box(0)->text().toInt(), kept.ClassCount);
    testing::Retype(dialog->Box(0), "61");
    const QString said = WarningOf([&] { dialog->OkBtn()->click(); });
    EXPECT_EQ(said.toStdString(), kClassCountRefusal);
    EXPECT_TRUE(dialog->isVisible());
    // Too large for a number, it is refused as well, never stored as 0.
    testing::Retype(dialog->Box(0), "99999999999");
    EXPECT_EQ(WarningOf([&] { dialog->OkBtn()->click(); }).toStdString(), kNotANumberRefusal);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->CancelBtn(), Qt::LeftButton);
  });
  options->exec();
  EXPECT_EQ(std::memcmp(&io.Table, &kept, sizeof kept), 0);

  ModalAnswer store("TProgramHazirlamaOptionForm", [&](QDialog* d) {
    auto* dialog = qobject_cast<TProgramHazirlamaOptionForm*>(d);
    testing::Retype(dialog->Box(0), "12");
    testing::Retype(dialog->Box(1), "x8");  // digits only
    dialog->Box(2)->clear();
    testing::Retype(dialog->Box(3), "3");
    QTest::mouseClick(dialog->OkBtn(), Qt::LeftButton);
  });
  EXPECT_EQ(options->exec(), QDialog::Accepted);
  const TIOObj disk = Reload();
  EXPECT_EQ(disk.Table.ClassCount, 12);
  EXPECT_EQ(disk.Table.GroupMin, 8);
  EXPECT_EQ(disk.Table.GroupMax, 0) << "an empty box stores 0";
  EXPECT_EQ(io.Table.MissingLimit, 3) << "kept for this session; every opening resets it";
  EXPECT_TRUE(options->ClearFirst());
}

// The "Program Hazırlama" tile opens the screen once the program has groups.
class PreparationTileTest : public testing::MainWindowTest {};

TEST_F(PreparationTileTest, TheTileOpensTheScreenOnAProgramWithGroups) {
  ASSERT_TRUE(OpenSignedIn("123456"));
  const QString refused = WarningOf([&] { main_form.RunCommand(MainCommand::Preparation); });
  EXPECT_EQ(refused, "Önce Seçmeli Dersleri oluşturmalısınız !");

  FillDemoSchool(io, {300, 1});
  QString total;
  ModalAnswer close("TTableForm", [&](QDialog* d) {
    total = d->findChild<QLineEdit*>("TotalEd")->text();
    QTest::mouseClick(d->findChild<QPushButton*>("CloseBtn"), Qt::LeftButton);
  });
  main_form.RunCommand(MainCommand::Preparation);
  EXPECT_EQ(total.toInt(), CountGroups(io).total);
}

// An exact run of tabloria-cli opens on the preparation screen as it left the timetable, and the
// screen's "Kesin Çözüm" proves the same bound beside "Yerleşen".
TEST_F(PreparationTileTest, AnExactRunOpensOnTheScreenAndKesinCozumReportsItsBound) {
  FillDemoSchool(io, {120, 3});
  io.SaveAll();
  const testing::CliRun cli =
      testing::RunCli(tmp.path(), {"otomat", "--exact", "--time-limit", "30"});
  ASSERT_EQ(cli.exit_code, 0) << cli.err;
  ASSERT_NE(cli.out.find(" grup yerleşebilir)"), std::string::npos) << cli.out;
  io.LoadAll();
  ASSERT_TRUE(OpenSignedIn("1"));
  const GroupCounts saved = CountGroups(io);
  ASSERT_GT(saved.placed, 0) << cli.out;

  QString placed;
  QStringList said;
  ModalAnswer screen("TTableForm", [&](QDialog* d) {
    auto* t = static_cast<TTableForm*>(d);
    placed = t->Box("PlacedEd")->text();
    ASSERT_TRUE(t->ExactCheck()->isEnabled());
    t->ExactCheck()->setChecked(true);
    // The report alone, once the screen shows its final counters.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* w = qobject_cast<TWarningForm*>(QApplication::activeModalWidget())) {
        said << w->TextArea()->toPlainText();
        w->accept();
      }
    });
    answer.start();
    t->RunOtomat();
    QTest::mouseClick(d->findChild<QPushButton*>("CloseBtn"), Qt::LeftButton);
  });
  main_form.RunCommand(MainCommand::Preparation);
  ASSERT_TRUE(screen.fired());
  EXPECT_EQ(placed.toInt(), saved.placed);
  const QString bound = QString("en fazla %1 grup yerleşebilir").arg(saved.placed);
  ASSERT_EQ(said.size(), 1) << said.join("|").toStdString();
  EXPECT_TRUE(said[0].contains(bound)) << said[0].toStdString();
  EXPECT_TRUE(said[0].contains(kExactBest)) << said[0].toStdString();
  EXPECT_EQ(CountGroups(io).placed, saved.placed);
}

// The teacher dialog closes by "Kapat" only; the group selected in its teacher's list is the one
// the screen selects afterwards.
TEST_F(PreparationTileTest, TheTeacherDialogHandsBackTheGroupSelectedInIt) {
  FillDemoSchool(io, {120, 3});
  io.SaveAll();
  ASSERT_TRUE(OpenSignedIn("1"));
  int picked = 0, selected = 0;
  ModalAnswer screen("TTableForm", [&](QDialog* d) {
    auto* t = static_cast<TTableForm*>(d);
    t->GroupGrid()->SetCurrentRowIndex(1);
    const int first = t->GroupGrid()->CurrentNo();
    const CommonType* other = nullptr;
    for (const CommonType& g : io.Groups.items) {
      if (g.Teacher != 0 && g.Teacher != io.Groups.Find(first)->Teacher) other = &g;
    }
    ASSERT_NE(other, nullptr);
    ModalAnswer teachers("TTele2Form", [&](QDialog* w) {
      auto* t2 = qobject_cast<TTele2Form*>(w);
      ASSERT_TRUE(t2->TeacherGrid()->SelectByNumber(other->Teacher));
      picked = t2->TaughtGroup();
      QTest::mouseClick(w->findChild<QPushButton*>("CloseBtn"), Qt::LeftButton);
    });
    QTest::mouseClick(t->Button("TeacherBtn"), Qt::LeftButton);
    selected = t->SelectedGroup();
    QTest::mouseClick(t->Button("CloseBtn"), Qt::LeftButton);
  });
  main_form.RunCommand(MainCommand::Preparation);
  ASSERT_TRUE(screen.fired());
  ASSERT_NE(picked, 0);
  EXPECT_EQ(selected, picked);
}

// The screen's commands open the dialogs of the other screens on the screen's own session.
TEST_F(PreparationTileTest, ItsCommandsOpenTheRunTeacherAndReportDialogs) {
  FillDemoSchool(io, {120, 3});
  io.SaveAll();
  ASSERT_TRUE(OpenSignedIn("1"));
  std::vector<std::string> opened;
  ModalAnswer screen("TTableForm", [&](QDialog* d) {
    auto* t = static_cast<TTableForm*>(d);
    {
      ModalAnswer message("TWarningForm", [](QDialog* w) { w->accept(); });
      t->RunOtomat();
    }
    ASSERT_TRUE(t->Button("ArrangeBtn")->isEnabled());
    for (const char* button : {"ArrangeBtn", "ReportBtn", "TeacherBtn"}) {
      bool looked = false;
      QTimer::singleShot(50, [&] {
        looked = true;
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr || shown == t) return;
        opened.push_back(shown->objectName().toStdString());
        if (auto* arrange = qobject_cast<TArrangeForm*>(shown)) {
          EXPECT_TRUE(arrange->OpenedOn(t->session()));
        }
        shown->reject();
      });
      QTest::mouseClick(t->Button(button), Qt::LeftButton);
      if (!looked) QTest::qWait(100);  // nothing opened: let the look happen here
    }
    QTest::mouseClick(t->Button("CloseBtn"), Qt::LeftButton);
  });
  main_form.RunCommand(MainCommand::Preparation);
  ASSERT_TRUE(screen.fired());
  EXPECT_EQ(opened, (std::vector<std::string>{"TArrangeForm", "TReportForm", "TTele2Form"}));
}

}  // namespace
}  // namespace tabloria
