// "Kesin Çözüm" on the preparation screen, through the real screen set, on an over-full demo
// school: while the solver works the window keeps painting and its clock moves, "Durdur" ends the
// run within a second keeping at least the timetable it started from, and the counters and the
// clock are final before the report appears.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/main_commands.h"
#include "app/preparation_session.h"
#include "data/queries.h"
#include "list_screen_helpers.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/prep/table_form.h"
#include "support/paint_counter.h"

namespace tabloria {
namespace {

using testing::ModalAnswer;

using testing::PaintCounter;

class ExactRunScreenTest : public testing::MainWindowTest {};

TEST_F(ExactRunScreenTest, TheWindowStaysLiveAndDurdurEndsTheRunWithinASecond) {
  // Placed by Otomat first, so that the run goes straight to the solver, which needs far longer
  // than the two seconds before "Durdur" on this school.
  FillDemoSchool(io, {1500, 1});
  CloseCellsForOverflow(io, 5);
  {
    RunHooks hooks;
    PreparationSession otomat(io, hooks);
    otomat.Otomat({});
  }
  io.SaveAll();
  const int start = CountGroups(io).placed;
  ASSERT_TRUE(OpenSignedIn("1"));

  QElapsedTimer clock;
  qint64 pressed = -1, ended = -1, longest_gap = 0, last_beat = -1;
  int paints_while_running = 0;
  QString clock_at_press, clock_at_report, placed_at_report;
  QStringList said;
  ModalAnswer screen("TTableForm", [&](QDialog* d) {
    auto* t = static_cast<TTableForm*>(d);
    t->ExactCheck()->setChecked(true);
    QLineEdit* elapsed = t->Box("ElapsedEd");
    PaintCounter painted(elapsed);
    // A heartbeat: the gaps between its beats are the gaps in the window's event handling.
    QTimer beat;
    beat.setInterval(10);
    QObject::connect(&beat, &QTimer::timeout, [&] {
      if (!t->running()) return;
      if (last_beat >= 0) longest_gap = std::max(longest_gap, clock.elapsed() - last_beat);
      last_beat = clock.elapsed();
      paints_while_running = painted.paints;
      if (pressed < 0 && clock.elapsed() > 2500) {
        clock_at_press = elapsed->text();
        pressed = clock.elapsed();
        QTest::mouseClick(t->RunPanel()->StopBtn(), Qt::LeftButton);
      }
    });
    // The report stays open a while, as a reader's would.
    QTimer answer;
    answer.setInterval(5);
    bool reading = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* w = qobject_cast<TWarningForm*>(QApplication::activeModalWidget());
      if (reading || w == nullptr || !w->isVisible()) return;
      if (said.isEmpty()) {
        ended = clock.elapsed();
        clock_at_report = elapsed->text();
        placed_at_report = t->Box("PlacedEd")->text();
        reading = true;
        QTest::qWait(1200);
        reading = false;
      }
      said << w->TextArea()->toPlainText();
      w->accept();
    });
    clock.start();
    beat.start();
    answer.start();
    t->RunOtomat();
    beat.stop();
    answer.stop();
    EXPECT_EQ(elapsed->text(), clock_at_report) << "the clock stopped before the report";
    QTest::mouseClick(d->findChild<QPushButton*>("CloseBtn"), Qt::LeftButton);
  });
  main_form.RunCommand(MainCommand::Preparation);
  ASSERT_TRUE(screen.fired());
  ASSERT_GE(pressed, 0) << "the run ended before Durdur";
  EXPECT_NE(clock_at_press, "00:00:00") << "the clock moved while the solver ran";
  EXPECT_GT(paints_while_running, 0);
  // The window handles its events every ~30 ms; generous for a loaded machine.
  EXPECT_LT(longest_gap, 250) << "ms without window events";
  // Within a second of "Durdur" (generous for a loaded machine).
  EXPECT_LT(ended - pressed, 1500);
  const GroupCounts c = CountGroups(io);
  EXPECT_GE(c.placed, start);
  EXPECT_EQ(placed_at_report.toInt(), c.placed) << "the counters were final before the report";
  // The report alone: the screen adds no message of its own after it.
  ASSERT_EQ(said.size(), 1) << said.join("|").toStdString();
  // "Durdur" usually meets the run part-way; when the run had just proved its timetable best the
  // report says that instead.
  EXPECT_TRUE(said[0].contains(kExactStopped) || said[0].contains(kExactBest))
      << said[0].toStdString();
  EXPECT_TRUE(said[0].contains(QString("Yerleşen: %1").arg(c.placed))) << said[0].toStdString();
}

}  // namespace
}  // namespace tabloria
