// The print menu, the preview, the page choice and the hours dialog, driven through their widgets
// on a small placed school; printed pages are read back from PDF files.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <algorithm>

#include "app/demo_school.h"
#include "app/preparation_session.h"
#include "data/queries.h"
#include "engine/deletions.h"
#include "list_screen_helpers.h"
#include "output/print_jobs.h"
#include "output/print_page.h"
#include "output/print_school.h"
#include "output/print_test_support.h"
#include "output/programme_changes.h"
#include "screen_fixture.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/print/hours_form.h"
#include "screens/print/preview_form.h"
#include "screens/print/print_menu_form.h"
#include "screens/print/prn_ch_form.h"
#include "support/modal_helper.h"
#include "support/paint_counter.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswer;
using testing::TypeText;

class PrintScreensTest : public testing::ScreenTest {
 protected:
  // The page the preview should show for that person, drawn afresh.
  QImage Expected(int person) {
    return RenderPreview(PrintPageOf(io, preview.Kind(), person),
                         PrintOptionsOf(io, preview.DoubleBox()->isChecked()), ProgrammeSheet(),
                         preview.ScreenDpi());
  }

  TPrnChForm choice;
  THoursForm hours{io};
  TPreviewForm preview{io, choice, hours};
  TPrintMenuForm menu{io, preview};
};

TEST_F(PrintScreensTest, EntriesNeedingPeopleSayWhoIsMissingOnAnEmptyProgram) {
  int sheets_opened = 0;
  menu.SetOpener(PrintMenuEntry::ChoiceSheet, [&] { ++sheets_opened; });
  ModalAnswer preview_shown("TPreviewForm", [](QDialog* d) { d->reject(); });
  preview_shown.Optional();
  const std::pair<PrintMenuEntry, const char*> cases[] = {
      {PrintMenuEntry::TeacherProgrammes, "öğretmen yok"},
      {PrintMenuEntry::StudentProgrammes, "öğrenci yok"},
      {PrintMenuEntry::ChoiceSheet, "öğrenci yok"},
  };
  for (const auto& [entry, missing] : cases) {
    const QString said = testing::WarningOf([&] { menu.EntryBtn(entry)->click(); });
    EXPECT_TRUE(said.contains(QString::fromUtf8(missing))) << said.toStdString();
  }
  EXPECT_FALSE(preview_shown.fired());
  EXPECT_EQ(sheets_opened, 0);
  // The workbook entries wait for their screens.
  EXPECT_FALSE(menu.EntryBtn(PrintMenuEntry::ExcelExport)->isEnabled());
  EXPECT_FALSE(menu.EntryBtn(PrintMenuEntry::Attendance)->isEnabled());
  EXPECT_FALSE(menu.EntryBtn(PrintMenuEntry::ChangeList)->isEnabled());
}

TEST_F(PrintScreensTest, EachProgrammeEntryOpensThePreviewOnItsList) {
  testing::PrintSchool school(io);
  struct Case {
    PrintMenuEntry entry;
    PrintKind kind;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {PrintMenuEntry::StudentProgrammes, PrintKind::Students, school.students},
      {PrintMenuEntry::TeacherProgrammes, PrintKind::Teachers, {school.ayse, school.ali}},
  };
  for (const Case& c : cases) {
    std::vector<int> listed;
    int first_drawn = 0;
    ModalAnswer shown("TPreviewForm", [&](QDialog* d) {
      auto* p = qobject_cast<TPreviewForm*>(d);
      for (int r = 1; r <= p->View().RowCount(); ++r) listed.push_back(p->View().RecordAt(r));
      first_drawn = p->Person();
      // Left on the second row: the other list must still open on its first.
      testing::ClickRow(p->Grid(), 2);
      d->reject();
    });
    menu.EntryBtn(c.entry)->click();
    EXPECT_EQ(preview.Kind(), c.kind);
    EXPECT_EQ(listed, c.rows);
    EXPECT_EQ(first_drawn, c.rows[0]);
  }
}

TEST_F(PrintScreensTest, PreviewDrawsTheCurrentRowsPageAndFollowsTheSearchBox) {
  testing::PrintSchool school(io);
  ASSERT_TRUE(testing::ShowActive(&preview));
  EXPECT_EQ(preview.Person(), school.students[0]);
  EXPECT_EQ(preview.PageImage(), Expected(school.students[0]));

  testing::ClickRow(preview.Grid(), 2);
  EXPECT_EQ(preview.Person(), school.students[1]);
  EXPECT_EQ(preview.PageImage(), Expected(school.students[1]));
  EXPECT_NE(preview.PageImage(), Expected(school.students[0]));

  // A number selects by its whole; letters by the start of the name, typed in lower case.
  struct Case {
    QString typed;
    int want;
  };
  const Case cases[] = {{"1001", school.students[0]}, {"ip", school.students[1]}};
  for (const Case& c : cases) {
    preview.Grid()->setFocus();
    TypeText(preview.Grid(), c.typed.left(1));
    QLineEdit* box = preview.Grid()->SearchBox();
    ASSERT_TRUE(box->isVisible());
    TypeText(box, c.typed.mid(1));
    EXPECT_EQ(preview.Person(), c.want) << c.typed.toStdString();
    EXPECT_EQ(preview.PageImage(), Expected(c.want));
    QTest::keyClick(box, Qt::Key_Escape);
  }

  // Without "Çift Yazdır" only the upper copy is drawn.
  preview.DoubleBox()->click();
  EXPECT_EQ(preview.PageImage(), Expected(preview.Person()));
}

// At the window sizes schools use, every page of both lists is drawn inside its white sheet, as
// the PDF is, and the scroll area shows the sheet's whole width.
TEST_F(PrintScreensTest, EveryPageStaysOnItsSheetAtTheUsualWindowSizes) {
  testing::PrintSchool school(io);
  const QSize sizes[] = {{1600, 1000}, {1366, 768}};
  const QRgb silver = QColor(0xC0, 0xC0, 0xC0).rgb();
  for (const QSize size : sizes) {
    for (PrintKind kind : {PrintKind::Students, PrintKind::Teachers}) {
      preview.hide();
      preview.SetKind(kind);
      preview.resize(size);
      ASSERT_TRUE(testing::ShowActive(&preview));
      for (int row = 1; row <= preview.View().RowCount(); ++row) {
        testing::ClickRow(preview.Grid(), row);
        const QImage page = preview.PageImage();
        // The white sheet at the top left, measured along its untouched first row and column.
        int width = 0, height = 0;
        while (width < page.width() && page.pixel(width, 1) != silver) ++width;
        while (height < page.height() && page.pixel(1, height) != silver) ++height;
        int outside = 0;
        for (int y = 0; y < page.height(); ++y) {
          for (int x = 0; x < page.width(); ++x) {
            if ((x >= width || y >= height) && page.pixel(x, y) != silver) ++outside;
          }
        }
        EXPECT_EQ(outside, 0) << size.width() << "x" << size.height() << " row " << row
                              << ": drawn beside the " << width << "-pixel sheet";
        const auto* scroll = preview.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GE(scroll->viewport()->width(), width) << size.width() << "x" << size.height();
      }
    }
  }
}

// The programme title's box says what it holds, and Alt with the label's letter goes to it.
TEST_F(PrintScreensTest, TheTitleBoxHasALabel) {
  testing::PrintSchool school(io);
  ASSERT_TRUE(testing::ShowActive(&preview));
  QLabel* label = nullptr;
  for (QLabel* l : preview.findChildren<QLabel*>()) {
    if (l->buddy() == preview.TitleEd()) label = l;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "&Program Başlığı");
  preview.Grid()->setFocus();
  QTest::keyClick(&preview, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(preview.TitleEd()->hasFocus());
}

// The list's captions are in view whenever the preview opens, also on a list left scrolled to its
// end, and on the other list.
TEST_F(PrintScreensTest, TheListCaptionsAreInViewWheneverThePreviewOpens) {
  FillDemoSchool(io, DemoOptions{1000, 1});
  for (PrintKind kind : {PrintKind::Students, PrintKind::Teachers, PrintKind::Teachers}) {
    preview.SetKind(kind);
    ASSERT_TRUE(testing::ShowActive(&preview));
    ASSERT_GT(preview.View().RowCount() * preview.Grid()->rowHeight(1),
              preview.Grid()->viewport()->height())
        << "the list must scroll";
    EXPECT_TRUE(testing::HeaderRowInView(preview.Grid())) << "opened";
    preview.Grid()->SetCurrentRowIndex(preview.View().RowCount());
    EXPECT_TRUE(testing::HeaderRowInView(preview.Grid())) << "at the end";
    preview.reject();
  }
}

TEST_F(PrintScreensTest, UygulaRefusesABadMarginKeepingEveryEditThenTakesThemOver) {
  testing::PrintSchool school(io);
  ASSERT_TRUE(testing::ShowActive(&preview));
  const QImage before = preview.PageImage();
  preview.MarginEd()->setText("on iki");
  preview.TitleEd()->setText("GÜZ DÖNEMİ");
  preview.SizeEd()->setText("10");

  QString warned;
  {
    ModalAnswer warning("TWarningForm", [&](QDialog* d) {
      warned = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      d->accept();
    });
    preview.ApplyBtn()->click();
  }
  EXPECT_TRUE(warned.contains("on iki")) << warned.toStdString();
  EXPECT_EQ(preview.MarginEd()->text(), "on iki");
  EXPECT_EQ(preview.TitleEd()->text(), "GÜZ DÖNEMİ");
  EXPECT_EQ(preview.SizeEd()->text(), "10");
  EXPECT_EQ(Reload().Table.PeriodTime[60].get(), "2. DÖNEM");  // table.tbr not written
  EXPECT_EQ(preview.PageImage(), before);

  preview.MarginEd()->setText("12");
  preview.ApplyBtn()->click();
  EXPECT_EQ(io.Option.LeftMargin, 12);
  EXPECT_EQ(io.Option.FontSize, 10);
  EXPECT_EQ(Reload().Table.PeriodTime[60].get(), "GÜZ DÖNEMİ");
  EXPECT_EQ(preview.MarginEd()->text(), "12");
  EXPECT_EQ(preview.PageImage(), Expected(preview.Person()));
  EXPECT_NE(preview.PageImage(), before);
}

TEST_F(PrintScreensTest, HoursDialogStoresItsBoxesOnTamamOnly) {
  testing::PrintSchool school(io);
  ASSERT_TRUE(testing::ShowActive(&preview));
  struct Case {
    bool ok;
    QString typed;
    std::string stored;
  };
  const Case cases[] = {{false, "11:11", "08:30"}, {true, "09:00", "09:00"}};
  for (const Case& c : cases) {
    QString shown;
    ModalAnswer answer("THoursForm", [&](QDialog* d) {
      auto* h = qobject_cast<THoursForm*>(d);
      shown = h->HourEd(1)->text();
      h->HourEd(1)->setText(c.typed);
      (c.ok ? h->OkBtn() : h->CancelBtn())->click();
    });
    preview.HoursBtn()->click();
    EXPECT_EQ(Reload().Table.PeriodTime[1].get(), c.stored);
    EXPECT_EQ(shown, "08:30");  // what was stored before either answer
  }
}

class PrintToPdfTest : public PrintScreensTest {
 protected:
  PrintToPdfTest() {
    preview.SetTargetChooser([this](QWidget*, PrintRequest& r) {
      ++asked;
      r.pdf_file = QString::fromStdString(pdf.string());
      return true;
    });
  }
  // Presses "Yazdır" and answers the page choice (none: "Tamam" with nothing selected).
  void Print(std::optional<PrintChoice> choose, bool cancel = false) {
    ModalAnswer answer("TPrnChForm", [&](QDialog* d) {
      auto* f = qobject_cast<TPrnChForm*>(d);
      opened_blank = !f->Choice().has_value();
      if (choose) f->Item(*choose)->click();
      (cancel ? f->CancelBtn() : f->OkBtn())->click();
    });
    preview.PrintBtn()->click();
  }
  testing::TempDir out;
  std::filesystem::path pdf = out.path() / "programlar.pdf";
  int asked = 0;
  bool opened_blank = false;
};

TEST_F(PrintToPdfTest, TumuPrintsOnePagePerPersonInListOrder) {
  testing::PrintSchool school(io);
  ASSERT_TRUE(testing::ShowActive(&preview));
  testing::ClickRow(preview.Grid(), 2);
  Print(PrintChoice::All);
  EXPECT_TRUE(opened_blank);
  ASSERT_EQ(testing::PdfPages(pdf), 2);
  EXPECT_NE(testing::PdfText(pdf, 1).find("ÖMER ÜNAL"), std::string::npos);
  EXPECT_NE(testing::PdfText(pdf, 2).find("İPEK ĞÜLER"), std::string::npos);
  EXPECT_EQ(testing::CountOf(testing::PdfText(pdf, 1), "İPEK ĞÜLER"), 0);
  // Both copies of "Çift Yazdır" share the sheet.
  EXPECT_EQ(testing::CountOf(testing::PdfText(pdf, 2), "İPEK ĞÜLER"), 2);
  // Back on the screen page of the current row.
  EXPECT_EQ(preview.Person(), school.students[1]);
  EXPECT_EQ(preview.PageImage(), Expected(school.students[1]));
}

TEST_F(PrintToPdfTest, SecimPrintsTheCurrentTeacherAlone) {
  testing::PrintSchool school(io);
  preview.SetKind(PrintKind::Teachers);
  ASSERT_TRUE(testing::ShowActive(&preview));
  testing::ClickRow(preview.Grid(), 2);
  Print(PrintChoice::Selection);
  ASSERT_EQ(testing::PdfPages(pdf), 1);
  EXPECT_NE(testing::PdfText(pdf).find("ALİ ŞAHİN"), std::string::npos);
  EXPECT_EQ(testing::CountOf(testing::PdfText(pdf), "AYŞE ÇELİK"), 0);
}

TEST_F(PrintToPdfTest, NoChoiceOrIptalPrintsNothing) {
  testing::PrintSchool school(io);
  ASSERT_TRUE(testing::ShowActive(&preview));
  Print(std::nullopt);
  Print(PrintChoice::All, /*cancel=*/true);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Drops, for the first three students in list order who sit in a placed group, the lesson of that
// group; returns them.
std::vector<int> DropASeatedLessonOfThree(TIOObj& io) {
  std::vector<int> dropped;
  TEngine e(io);
  for (const StudentType& s : io.Students.items) {
    for (const CommonType& g : io.Groups.items) {
      if (g.Placed == 0 || !GroupHoldsStudent(g, s.No)) continue;
      RemoveChoice(e, s.No, g.Lesson);
      dropped.push_back(s.No);
      break;
    }
    if (dropped.size() == 3) break;
  }
  return dropped;
}

std::vector<int> Listed(TPreviewForm& preview) {
  std::vector<int> out;
  for (int r = 1; r <= preview.View().RowCount(); ++r) out.push_back(preview.View().RecordAt(r));
  return out;
}

// "Yalnız değişenler" after every student's page was printed and three students dropped a lesson:
// the list holds exactly those three under the summary, each page says what changed, "Tümü"
// prints their three pages, and having handed them out the list is empty again. Every print is
// recorded and saved with the program.
TEST_F(PrintToPdfTest, YalnizDegisenlerListsAndPrintsOnlyTheChangedProgrammes) {
  FillDemoSchool(io, DemoOptions{60, 1});
  {
    RunHooks hooks;
    PreparationSession session(io, hooks);
    ASSERT_GT(session.Otomat({}).figures.placed, 0);
  }
  io.SaveAll();
  ASSERT_TRUE(testing::ShowActive(&preview));
  EXPECT_FALSE(preview.SummaryLabel()->isVisible());
  preview.ChangedBox()->click();
  EXPECT_TRUE(preview.SummaryLabel()->isVisible());
  EXPECT_EQ(preview.SummaryLabel()->text(), QString::fromUtf8(kMsgNothingPublished));
  EXPECT_EQ(preview.View().RowCount(), 0);

  preview.ChangedBox()->click();
  ASSERT_EQ(preview.View().RowCount(), 60);
  Print(PrintChoice::All);
  ASSERT_EQ(testing::PdfPages(pdf), 60);
  EXPECT_EQ(Reload().Published.Bytes(), io.Published.Bytes());
  preview.ChangedBox()->click();
  EXPECT_EQ(preview.SummaryLabel()->text(), QString::fromUtf8(kMsgNoChanges));
  EXPECT_EQ(preview.View().RowCount(), 0);

  // Changed while the preview was closed; it opens on them.
  preview.reject();
  const std::vector<int> dropped = DropASeatedLessonOfThree(io);
  ASSERT_EQ(dropped.size(), 3u);
  ASSERT_TRUE(testing::ShowActive(&preview));
  EXPECT_EQ(Listed(preview), dropped);
  EXPECT_EQ(preview.SummaryLabel()->text(), "Son dağıtımdan beri 3 öğrencinin programı değişti.");
  const QImage changed_page = preview.PageImage();
  EXPECT_EQ(preview.Person(), dropped[0]);
  EXPECT_NE(changed_page, Expected(dropped[0])) << "the page shows what changed";

  Print(PrintChoice::All);
  ASSERT_EQ(testing::PdfPages(pdf), 3);
  for (int page = 1; page <= 3; ++page) {
    const StudentType& s = *io.Students.Find(dropped[page - 1]);
    const std::string text = testing::PdfText(pdf, page);
    EXPECT_NE(text.find(s.Student.get()), std::string::npos) << page;
    EXPECT_NE(text.find("Değişti:"), std::string::npos) << page;
    EXPECT_NE(text.find("çıkarıldı"), std::string::npos) << page;
  }
  EXPECT_EQ(preview.View().RowCount(), 0);
  EXPECT_EQ(preview.SummaryLabel()->text(), QString::fromUtf8(kMsgNoChanges));
  EXPECT_EQ(Reload().Published.Bytes(), io.Published.Bytes());
  EXPECT_TRUE(ChangedProgrammes(Reload(), PersonKind::Students).empty());
}

using testing::PaintCounter;

// "Tümü" on every student of the largest demo school: the window lives through the run (a timer
// fires, the page counter moves and is painted, Escape does not close the preview), and "Durdur"
// ends the run at once, leaving no PDF, neither whole nor half.
TEST_F(PrintToPdfTest, PrintingEveryStudentStaysLiveAndDurdurLeavesNoFile) {
  FillDemoSchool(io, DemoOptions{3599, 7});
  ASSERT_TRUE(testing::ShowActive(&preview));
  ASSERT_EQ(preview.View().RowCount(), 3599);
  TRunPanel& panel = *preview.Panel();
  PaintCounter counter_paints(panel.CounterLabel());

  constexpr int kStopAt = 300;  // pages; a small share of the run
  std::vector<int> pages_seen;
  int ticks = 0, paints_at_stop = 0;
  bool controls_off = false, stayed_open = false;
  QElapsedTimer since_stop;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!panel.running() || since_stop.isValid()) return;
    ++ticks;
    const int pages = panel.CounterLabel()->text().section(' ', -1).toInt();
    if (pages_seen.empty() || pages_seen.back() != pages) pages_seen.push_back(pages);
    if (pages < kStopAt) return;
    controls_off = !preview.PrintBtn()->isEnabled() && !preview.Grid()->isEnabled();
    QTest::keyClick(&preview, Qt::Key_Escape);
    stayed_open = preview.isVisible();
    paints_at_stop = counter_paints.paints;
    since_stop.start();
    panel.StopBtn()->click();
  });
  watch.start();
  QString said;
  {
    ModalAnswer warning("TWarningForm", [&](QDialog* d) {
      said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      d->accept();
    });
    warning.Optional();
    Print(PrintChoice::All);
  }
  ASSERT_TRUE(since_stop.isValid()) << "the run ended before it reached page " << kStopAt;
  const qint64 stop_to_end = since_stop.elapsed();
  EXPECT_LT(stop_to_end, 1000);
  EXPECT_GE(ticks, 3);
  EXPECT_GE(pages_seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(pages_seen.begin(), pages_seen.end()));
  EXPECT_GE(paints_at_stop, 2);
  EXPECT_TRUE(controls_off);
  EXPECT_TRUE(stayed_open);
  EXPECT_TRUE(said.isEmpty()) << said.toStdString();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(fs::is_empty(out.path()));
  EXPECT_TRUE(io.Published.Empty()) << "no page went out";
  EXPECT_FALSE(panel.running());
  EXPECT_TRUE(preview.PrintBtn()->isEnabled());
}

}  // namespace
}  // namespace tabloria
