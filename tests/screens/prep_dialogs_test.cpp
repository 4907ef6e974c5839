// The run dialogs of the preparation screen ("DÜZENLE", "UYGUNLARI YERLEŞTİR"), the link dialog
// and the sibling export dialog, driven through their widgets on a small placed demo school and
// sibling files written by the test.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/demo_school.h"
#include "app/preparation_session.h"
#include "app/sibling_exchange.h"
#include "data/queries.h"
#include "data/sibling_records.h"
#include "data/store_ops.h"
#include "engine/arrangement_run.h"
#include "engine/hand_actions.h"
#include "engine/placement_ops.h"
#include "list_screen_helpers.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/run_panel.h"
#include "screens/prep/apply_form.h"
#include "screens/prep/arrange_form.h"
#include "screens/prep/entegre_form.h"
#include "screens/prep/export_form.h"
#include "support/session_probe.h"

namespace tabloria {
namespace {

using testing::ClickRow;
using testing::Column;
using testing::ModalAnswer;
using testing::WarningOf;
using testing::WhileOpen;

class PrepDialogTest : public testing::ScreenTest {
 protected:
  // The demo school, opened as the preparation screen opens it and placed by "Otomat".
  void OpenPlaced(int students, uint64_t seed) {
    FillDemoSchool(io, {students, seed});
    session.emplace(io, hooks);
    session->Otomat({});
  }
  TEngine& engine() { return SessionProbe::Engine(*session); }
  std::filesystem::path Sibling() const { return io.folders.SiblingRoot / "01"; }

  RunHooks hooks;
  std::optional<PreparationSession> session;
};

struct Limits {
  int gr_mx, gr_mn;
  bool operator==(const Limits&) const = default;
};

std::vector<Limits> LimitsOf(const TIOObj& io) {
  std::vector<Limits> out;
  for (const LessonType& l : io.Lessons.items) out.push_back({l.gr_mx, l.gr_mn});
  return out;
}

TEST_F(PrepDialogTest, ArrangeRunsOnAPlacedSchoolAndClosingRestoresTheLessonLimits) {
  OpenPlaced(120, 3);
  ASSERT_EQ(session->Figures().unplaced, 0);
  // Limits of the lessons' own that no upper size of the run equals.
  for (LessonType& l : io.Lessons.items) {
    l.gr_mx = 90;
    l.gr_mn = 2;
  }
  const std::vector<Limits> own = LimitsOf(io);
  const size_t unseated = session->Unseated().size();

  TArrangeForm form(io);
  int moves = -1, shown_moves = -2;
  WhileOpen(
      "TArrangeForm", [&] { moves = form.Open(*session); },
      [&](QDialog*) {
        EXPECT_EQ(form.TimeBox()->text(), "00:00:00");
        EXPECT_EQ(form.ToleranceBox()->text(), "0");
        EXPECT_EQ(form.MoveBox()->text(), "0");
        EXPECT_EQ(form.IrregularityBox()->text().toInt(), TotalIrregularity(engine()));
        EXPECT_TRUE(form.StartBtn()->isEnabled());
        EXPECT_FALSE(form.StopBtn()->isEnabled());
        form.Choice(2)->click();
        form.StartBtn()->click();  // runs to its end
        // While the dialog is open the lessons carry the upper sizes of the last correction pass.
        for (const LessonType& l : io.Lessons.items) {
          if (l.grc > 0) {
            EXPECT_EQ(l.gr_mx, UpperSize(engine(), l, 0)) << l.Lesson.get();
          }
        }
        EXPECT_EQ(form.IrregularityBox()->text().toInt(), TotalIrregularity(engine()));
        shown_moves = form.MoveBox()->text().toInt();
        EXPECT_TRUE(form.StartBtn()->isEnabled());
        EXPECT_TRUE(form.CloseBtn()->isEnabled());
        EXPECT_FALSE(form.StopBtn()->isEnabled());
        form.CloseBtn()->click();
      });
  EXPECT_EQ(moves, shown_moves) << "the dialog gives back the moves it showed";
  EXPECT_EQ(LimitsOf(io), own);
  // Placements stay and nobody lost a seat.
  EXPECT_EQ(CountGroups(io).unplaced, 0);
  EXPECT_LE(session->Unseated().size(), unseated);
}

// With the group sizes already even, "DÜZENLE" says there is nothing to move instead of running
// silently: every lesson of the school has a single group here.
TEST_F(PrepDialogTest, ArrangeSaysWhenThereIsNothingToEven) {
  FillDemoSchool(io, {60, 1});
  {
    TEngine tables(io);
    for (const CommonType& g : std::vector(io.Groups.items)) {
      if (g.GroupNo > 1) DeleteGroup(tables, g.No);
    }
  }
  session.emplace(io, hooks);
  session->Otomat({});
  ASSERT_EQ(session->Figures().unplaced, 0);
  ASSERT_EQ(TotalIrregularity(engine()), 0);
  TArrangeForm form(io);
  int moves = -1;
  WhileOpen(
      "TArrangeForm", [&] { moves = form.Open(*session); },
      [&](QDialog*) {
        EXPECT_EQ(form.findChild<QLabel*>("RefusalLabel")->text(), kArrangeNothingToEven);
        form.StartBtn()->click();
        EXPECT_EQ(form.findChild<QLabel*>("RefusalLabel")->text(), kArrangeNothingToEven);
        form.CloseBtn()->click();
      });
  EXPECT_EQ(moves, 0);
}

TEST_F(PrepDialogTest, ArrangeStopsOnDurdurAndCannotBeClosedWhileItRuns) {
  OpenPlaced(300, 2);
  ASSERT_EQ(session->Figures().unplaced, 0);
  // Quotas of one student make every group above an even share oversized: a long run.
  for (CommonType& g : io.Groups.items) g.Quota = 1;
  const std::vector<Limits> own = LimitsOf(io);
  TArrangeForm form(io);
  bool seen_running = false;
  WhileOpen(
      "TArrangeForm", [&] { form.Open(*session); },
      [&](QDialog*) {
        // The first time the run lets window events run: the user presses Escape, then "Durdur".
        QTimer::singleShot(0, &form, [&] {
          seen_running = form.running();
          EXPECT_FALSE(form.StartBtn()->isEnabled());
          EXPECT_FALSE(form.CloseBtn()->isEnabled());
          EXPECT_TRUE(form.StopBtn()->isEnabled());
          form.reject();
          EXPECT_TRUE(form.isVisible());
          form.StopBtn()->click();
        });
        form.Choice(5)->click();
        // Unstopped, this run takes minutes; "Durdur" ends it at its next check.
        form.StartBtn()->click();
        EXPECT_FALSE(form.running());
        EXPECT_TRUE(form.isVisible());
        form.CloseBtn()->click();
      });
  EXPECT_TRUE(seen_running);
  EXPECT_EQ(LimitsOf(io), own);
  EXPECT_EQ(CountGroups(io).unplaced, 0);
}

TEST_F(PrepDialogTest, ArrangeRefusesWhileAGroupIsUnplaced) {
  OpenPlaced(40, 5);
  UnplaceGroup(engine(), io.Groups.items.front().No, SeatMode::List);
  TArrangeForm form(io);
  WhileOpen(
      "TArrangeForm", [&] { form.Open(*session); },
      [&](QDialog*) {
        EXPECT_FALSE(form.StartBtn()->isEnabled());
        EXPECT_EQ(form.findChild<QLabel*>("RefusalLabel")->text(), kArrangeRefusal);
        form.CloseBtn()->click();
      });
}

TEST_F(PrepDialogTest, ApplyPlacesTheGroupWithAsManyStudentsAsItFinds) {
  OpenPlaced(40, 5);
  const CommonType& g = io.Groups.items.front();
  const LessonType& l = *io.Lessons.Find(g.Lesson);
  TApplyForm form(io);
  // A placed group cannot be placed again.
  bool placed = true;
  const auto open = [&] { placed = form.Open(*session, g.No); };
  WhileOpen("TApplyForm", open, [&](QDialog*) {
    EXPECT_FALSE(form.StartBtn()->isEnabled());
    form.CloseBtn()->click();
  });
  EXPECT_FALSE(placed);

  ASSERT_TRUE(UnplaceGroup(engine(), g.No, SeatMode::List));
  WhileOpen("TApplyForm", open, [&](QDialog*) {
    EXPECT_EQ(form.GroupLabel()->text(),
              QString::fromStdString(l.Lesson.get() + " - " + std::to_string(g.GroupNo)));
    ASSERT_TRUE(form.StartBtn()->isEnabled());
    form.Choice(1)->click();
    form.StartBtn()->click();
    const int tried = form.TargetBox()->text().toInt();
    EXPECT_GE(tried, 1);
    EXPECT_LE(tried, l.SX);
    EXPECT_EQ(g.StCount, tried);
    EXPECT_FALSE(form.StartBtn()->isEnabled());  // placed now
    form.CloseBtn()->click();
  });
  EXPECT_TRUE(placed);
  EXPECT_NE(g.Placed, 0);
}

TEST_F(PrepDialogTest, LinkDialogLinksUnlinksAndReadsTheAvailabilityAgainOnClose) {
  OpenPlaced(40, 5);
  ProgType other{};
  NewRecord(io.Progs, other, io.TodayDate());
  other.Name.set("GEÇEN YIL");
  AddRecord(io.Progs, other);
  // A sibling teacher named like ours, busy at Monday 7 (an elective hour here).
  const TeacherType& mine = io.Teachers.items.front();
  const int hour = io.Table.WeekMap[1][7];
  std::filesystem::create_directories(Sibling());
  SiblingFile t(kSiblingTeacherSize, {});
  t.Append();
  t.SetStr(0, 29, 30, mine.Name.get());
  t.SetInt(0, 588 + 4 * 6, 5);
  t.Write(Sibling() / "teacher.prg");
  ASSERT_EQ(engine().Available(mine.No, hour), 1);

  TEntegreForm form(io);
  const auto open = [&] { form.Open(*session); };
  WhileOpen("TEntegreForm", open, [&](QDialog*) {
    EXPECT_FALSE(form.SiblingBox()->isChecked());
    ClickRow(form.ProgGrid(), 1, 1, true);
    ClickRow(form.ProgGrid(), 2, 1, true);
    ClickRow(form.ProgGrid(), 1, 1, true);  // linked already
    EXPECT_EQ(Column(form.LinkGrid(), 1),
              QStringList({Q(io.Progs.items[0].Name.get()), "GEÇEN YIL"}));
    ClickRow(form.LinkGrid(), 1, 1, true);
    EXPECT_EQ(Column(form.LinkGrid(), 1), QStringList({"GEÇEN YIL"}));
    form.SiblingBox()->click();
    form.CloseBtn()->click();
  });
  EXPECT_EQ(io.Global.LinkCount, 1);
  EXPECT_EQ(io.Global.LinkedProgs[1], other.No);
  EXPECT_EQ(io.Global.SiblingLink, 1);
  EXPECT_EQ(engine().Available(mine.No, hour), 0);

  // Switched off again: the sibling no longer blocks.
  WhileOpen("TEntegreForm", open, [&](QDialog*) {
    EXPECT_TRUE(form.SiblingBox()->isChecked());
    form.SiblingBox()->click();
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_EQ(io.Global.SiblingLink, 0);
  EXPECT_EQ(engine().Available(mine.No, hour), 1);
}

// The export dialog on a placed school whose classes and teachers all have namesakes in the
// sibling product, with one verdict broken per case.
class ExportFormTest : public PrepDialogTest {
 protected:
  ExportFormTest() {
    OpenPlaced(40, 5);
    std::filesystem::create_directories(Sibling());
    SiblingFile classes(kSiblingClassSize, {}), teachers(kSiblingTeacherSize, {});
    for (const ClssType& c : io.Classes.items) {
      const int r = classes.Append();
      classes.SetInt(r, 0, r + 1);
      classes.SetStr(r, 29, 30, c.Clss.get());
    }
    for (const TeacherType& t : io.Teachers.items) {
      const int r = teachers.Append();
      teachers.SetInt(r, 0, r + 1);
      teachers.SetStr(r, 29, 30, t.Name.get());
    }
    classes.Write(Sibling() / "clss.prg");
    teachers.Write(Sibling() / "teacher.prg");
  }

  bool Red(int k) const {
    return form.Verdict(k)->palette().color(QPalette::WindowText) == QColor(Qt::red);
  }

  // The export dialog works on the program's shared engine, as the desktop gives it.
  TEngine shared{io};
  TExportForm form{io, shared};
};

TEST_F(ExportFormTest, ExportWritesTheSiblingFilesOnlyWhenTheSiblingIsClosed) {
  WhileOpen(
      "TExportForm", [&] { form.exec(); },
      [&](QDialog*) {
        for (int k = 1; k <= 6; ++k) EXPECT_FALSE(Red(k)) << form.Verdict(k)->text().toStdString();
        ASSERT_TRUE(form.ExportBtn()->isEnabled());
        testing::WriteFileBytes(io.folders.SiblingRoot / kSiblingLockFile, "");
        EXPECT_EQ(WarningOf([&] { form.ExportBtn()->click(); }),
                  "Lütfen Velmorat programından çıkın ve tekrar deneyin !");
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(std::filesystem::exists(Sibling() / "common.prg"));
        std::filesystem::remove(io.folders.SiblingRoot / kSiblingLockFile);
        form.ExportBtn()->click();
      });
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const auto common = SiblingFile::Read(Sibling() / "common.prg", kSiblingCommonSize);
  ASSERT_TRUE(common);
  EXPECT_EQ(common->Count(), io.Table.HourCount);
  // Shown again, the dialog finds the placements it made.
  WhileOpen(
      "TExportForm", [&] { form.exec(); },
      [&](QDialog*) {
        EXPECT_TRUE(Red(5));
        EXPECT_FALSE(form.ExportBtn()->isEnabled());
        form.CloseBtn()->click();
      });
}

// One verdict broken per case.
class BrokenVerdictTest : public ExportFormTest, public ::testing::WithParamInterface<int> {
 protected:
  void Rewrite(const char* name, size_t size, const std::function<void(SiblingFile&)>& change) {
    SiblingFile f = *SiblingFile::Read(Sibling() / name, size);
    change(f);
    f.Write(Sibling() / name);
  }

  void Break(int verdict) {
    switch (verdict) {
      case 1:
        Rewrite("clss.prg", kSiblingClassSize, [](SiblingFile& f) { f.SetStr(0, 29, 30, "YOK"); });
        break;
      case 2: {
        // The sibling lacks the teacher of the first group.
        const std::string name = TeacherName(io, io.Groups.items.front().Teacher);
        Rewrite("teacher.prg", kSiblingTeacherSize, [&](SiblingFile& f) {
          for (int r = 0; r < f.Count(); ++r) {
            if (f.Str(r, 29, 30) == name) f.SetStr(r, 29, 30, "YOK");
          }
        });
        break;
      }
      case 3:
        io.Groups.items.back().Teacher = 0;
        break;
      case 4:
        UnplaceGroup(engine(), io.Groups.items.back().No, SeatMode::List);
        break;
      case 5: {
        SiblingFile c(kSiblingCommonSize, {});
        c.Append();
        c.SetInt(0, 0, 1);
        c.SetInt(0, 2752, io.CurrentProgNo);
        c.Write(Sibling() / "common.prg");
        break;
      }
      case 6:  // a class busy at Monday 7, an elective period
        Rewrite("clss.prg", kSiblingClassSize, [](SiblingFile& f) { f.SetInt(0, 228 + 24, 3); });
        break;
    }
  }
};

TEST_P(BrokenVerdictTest, ShowsThatVerdictRedAndKeepsTheExportOff) {
  const int verdict = GetParam();
  Break(verdict);
  WhileOpen(
      "TExportForm", [&] { form.exec(); },
      [&](QDialog*) {
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(Red(k), k == verdict) << k;
        EXPECT_EQ(form.Verdict(verdict)->text().toStdString(),
                  CheckExport(engine()).verdicts[verdict - 1].text);
        EXPECT_FALSE(form.ExportBtn()->isEnabled());
        form.CloseBtn()->click();
      });
  EXPECT_FALSE(std::filesystem::exists(Sibling() / "lesson.prg"));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, BrokenVerdictTest, ::testing::Range(1, 7));

}  // namespace
}  // namespace tabloria
