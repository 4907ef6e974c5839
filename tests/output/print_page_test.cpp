// Programme pages drawn for real: PDFs through QPrinter read back with pdftotext, and the preview
// image scanned for the table's lines.
#include "output/print_page.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <functional>

#include "output/print_jobs.h"
#include "print_school.h"
#include "print_test_support.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

class PrintPage : public ::testing::Test {
 protected:
  PrintPage() : io(Folders::Under("/nonexistent")), school(io) { EnsureGui(); }

  // Prints the people's pages into one PDF and returns its path.
  std::filesystem::path Pdf(PrintKind kind, std::vector<int> people, bool double_copy) {
    const std::filesystem::path file = dir / ("p" + std::to_string(++files) + ".pdf");
    PrintRequest r;
    r.kind = kind;
    r.people = std::move(people);
    r.double_copy = double_copy;
    r.pdf_file = QString::fromStdString(file.string());
    const PrintOutcome out = PrintProgrammes(io, r);
    EXPECT_TRUE(out.ok) << out.message;
    EXPECT_EQ(out.printed, static_cast<int>(r.people.size()));
    return file;
  }

  void RepeatHourOneAllWeek() {
    for (int d = 1; d <= 7; ++d) {
      for (int h = 1; h <= 18; ++h) io.Table.WeekMap[d][h] = 1;
    }
  }

  TempDir dir;
  TIOObj io;
  PrintSchool school;
  int files = 0;
};

TEST_F(PrintPage, StudentPageDrawsHeadingPersonBlockTitleCaptionsAndRowsInOrder) {
  const std::string text = PdfText(Pdf(PrintKind::Students, {school.students[1]}, false));
  EXPECT_EQ(
      FirstOutOfOrder(
          text,
          {"T.C.\n", "ŞİŞLİ KAYMAKAMLIĞI\n", "ÇAĞLAYAN ÖĞÜTÇÜ LİSESİ\n", "ÖĞRENCİ NO : 1002\n",
           "ADI SOYADI : İPEK ĞÜLER\n", "SINIFI : 9-Ğ\n", "Okul Müdürü\n", "Gülşen IŞIK\n",
           "2. DÖNEM PROGRAMINIZ\n", "DERS ZAMANI DERSİN ADI ÖĞRETMENİ DERSLİK\n",
           "Pazartesi 1.DERS MATEMATİK-1 AYŞE ÇELİK LAB-İ\n", "Pazartesi 2.DERS RESİM-1\n",
           "Pazartesi 9.DERS MATEMATİK-1 AYŞE ÇELİK LAB-İ\n",
           "Salı 3.DERS MATEMATİK-1 AYŞE ÇELİK LAB-İ\n"}),
      "")
      << text;
  EXPECT_EQ(CountOf(text, "FEN"), 0);  // the part after "+"
  EXPECT_EQ(CountOf(text, ".DERS"), 4);
}

TEST_F(PrintPage, TeacherPageShowsStartTimesAndATeacherWithoutPlacedGroupsGetsAnEmptyTable) {
  const std::filesystem::path pdf = Pdf(PrintKind::Teachers, {school.ayse, school.ali}, false);
  ASSERT_EQ(PdfPages(pdf), 2);
  const std::string ayse = PdfText(pdf, 1);
  EXPECT_EQ(FirstOutOfOrder(ayse, {"ADI SOYADI : AYŞE ÇELİK\n",
                                   "DERS ZAMANI BAŞLAMA SAATİ DERSİN ADI DERSLİK\n",
                                   "Pazartesi 1.DERS 08:30 MATEMATİK-1 LAB-İ\n",
                                   "Pazartesi 9.DERS 14:00 MATEMATİK-1 LAB-İ\n",
                                   "Salı 3.DERS 10:10 MATEMATİK-1 LAB-İ\n"}),
            "")
      << ayse;
  EXPECT_EQ(CountOf(ayse, "ÖĞRENCİ NO"), 0);
  const std::string ali = PdfText(pdf, 2);
  EXPECT_EQ(FirstOutOfOrder(ali, {"ÇAĞLAYAN ÖĞÜTÇÜ LİSESİ\n", "ADI SOYADI : ALİ ŞAHİN\n",
                                  "DERS ZAMANI BAŞLAMA SAATİ DERSİN ADI DERSLİK\n"}),
            "")
      << ali;
  EXPECT_EQ(CountOf(ali, ".DERS"), 0);
}

TEST_F(PrintPage, SecondCopyOnTheSameSheetOnlyWithDoublePrinting) {
  for (bool twice : {false, true}) {
    const std::filesystem::path pdf = Pdf(PrintKind::Students, {school.students[0]}, twice);
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    const int copies = twice ? 2 : 1;
    EXPECT_EQ(CountOf(text, "ÖĞRENCİ NO : 1001"), copies);
    EXPECT_EQ(CountOf(text, "ŞİŞLİ KAYMAKAMLIĞI"), copies);
    EXPECT_EQ(CountOf(text, "Salı 3.DERS"), copies);
  }
}

TEST_F(PrintPage, RowsBeyondTheSheetGoOnOnTheNextSheetUnderRepeatedCaptions) {
  RepeatHourOneAllWeek();  // 126 rows
  const std::filesystem::path single = Pdf(PrintKind::Students, {school.students[0]}, false);
  const int sheets = PdfPages(single);
  EXPECT_GE(sheets, 2);
  const std::string text = PdfText(single);
  EXPECT_EQ(CountOf(text, ".DERS"), 126);
  EXPECT_EQ(CountOf(text, "DERS ZAMANI"), sheets);
  EXPECT_EQ(FirstOutOfOrder(text, {"Pazartesi 1.DERS", "Salı 7.DERS", "Pazar 18.DERS"}), "");

  // Two copies no longer share a sheet: the second starts on a sheet of its own.
  const std::filesystem::path twice = Pdf(PrintKind::Students, {school.students[0]}, true);
  EXPECT_EQ(PdfPages(twice), 2 * sheets);
  EXPECT_EQ(CountOf(PdfText(twice), ".DERS"), 252);
  EXPECT_EQ(CountOf(PdfText(twice, sheets + 1), "ÖĞRENCİ NO : 1001"), 1);
}

TEST_F(PrintPage, DefaultFontArialIsDrawnWithLiberationSans) {
  EXPECT_EQ(QFontInfo(PrintFontOf(io.Option)).family(), "Liberation Sans");
  const std::string fonts = PdfFonts(Pdf(PrintKind::Students, {school.students[0]}, false));
  EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSans "), std::string::npos) << fonts;
}

// What the print dialog is left holding reaches the print job: the dialog opens on A4 portrait,
// one copy and every page; a sheet, copies and a page range chosen there are the job's.
TEST_F(PrintPage, PrintDialogChoicesReachTheJob) {
  const std::vector<int> people = {school.students[0], school.students[1], school.ayse};
  struct Case {
    const char* what;
    std::function<void(QPrinter&)> choose;  // as the dialog's widgets leave the printer
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    int copies;
    std::vector<int> printed;
  };
  const Case cases[] = {
      {"untouched", [](QPrinter&) {}, QPageSize::A4, QPageLayout::Portrait, 1, people},
      {"letter, landscape, three copies, pages 2 to 3",
       [](QPrinter& p) {
         p.setPageSize(QPageSize(QPageSize::Letter));
         p.setPageOrientation(QPageLayout::Landscape);
         p.setCopyCount(3);
         p.setPrintRange(QPrinter::PageRange);
         p.setFromTo(2, 3);
       },
       QPageSize::Letter,
       QPageLayout::Landscape,
       3,
       {people[1], people[2]}},
      {"A5, page 1 alone",
       [](QPrinter& p) {
         p.setPageSize(QPageSize(QPageSize::A5));
         p.setPrintRange(QPrinter::PageRange);
         p.setFromTo(1, 1);
       },
       QPageSize::A5,
       QPageLayout::Portrait,
       1,
       {people[0]}},
  };
  for (const Case& c : cases) {
    PrintRequest request;
    request.people = people;
    QPrinter dialog_printer(QPrinter::HighResolution);
    PrepareDialogPrinter(dialog_printer, request);
    EXPECT_EQ(dialog_printer.pageLayout(), ProgrammeSheet()) << c.what;
    EXPECT_EQ(dialog_printer.toPage(), 3) << c.what << ": the pages to choose from";
    c.choose(dialog_printer);
    TakeDialogChoices(dialog_printer, request);
    QPrinter job(QPrinter::HighResolution);
    SetUpPrinter(job, request);
    EXPECT_EQ(job.pageLayout().pageSize().id(), c.paper) << c.what;
    EXPECT_EQ(job.pageLayout().orientation(), c.orientation) << c.what;
    EXPECT_EQ(job.copyCount(), c.copies) << c.what;
    EXPECT_EQ(PeopleInRange(request), c.printed) << c.what;
  }
}

// A range and a sheet given to a PDF: only those pages, on that paper.
TEST_F(PrintPage, ThePdfHoldsTheChosenPagesOnTheChosenPaper) {
  PrintRequest r;
  r.people = {school.students[0], school.students[1]};
  r.first_page = r.last_page = 2;
  r.sheet.setPageSize(QPageSize(QPageSize::Letter));
  r.pdf_file = QString::fromStdString((dir.path() / "range.pdf").string());
  const PrintOutcome out = PrintProgrammes(io, r);
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.printed, 1);
  EXPECT_EQ(PdfPages(dir.path() / "range.pdf"), 1);
  EXPECT_NE(PdfText(dir.path() / "range.pdf").find("İPEK ĞÜLER"), std::string::npos);
  const std::string info = CommandOutput("pdfinfo '" + (dir.path() / "range.pdf").string() + "'");
  EXPECT_NE(info.find("(letter)"), std::string::npos) << info;
  // A range past the list prints nothing and says so.
  r.first_page = r.last_page = 3;
  r.pdf_file = QString::fromStdString((dir.path() / "none.pdf").string());
  const PrintOutcome none = PrintProgrammes(io, r);
  EXPECT_FALSE(none.ok);
  EXPECT_FALSE(none.message.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.pdf"));
}

// x positions where a dark vertical run at least min_run long starts.
std::vector<int> VerticalLines(const QImage& img, int min_run) {
  std::vector<int> xs;
  for (int x = 0; x < img.width(); ++x) {
    int run = 0, longest = 0;
    for (int y = 0; y < img.height(); ++y) {
      run = qGray(img.pixel(x, y)) < 100 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= min_run) xs.push_back(x);
  }
  return xs;
}

// y positions where a dark horizontal run at least min_run long starts; a line that rounding
// drew two pixels thick counts once.
std::vector<int> HorizontalLines(const QImage& img, int min_run) {
  std::vector<int> ys;
  for (int y :
       VerticalLines(img.transformed(QTransform().rotate(90)).mirrored(true, false), min_run)) {
    if (ys.empty() || y > ys.back() + 1) ys.push_back(y);
  }
  return ys;
}

TEST_F(PrintPage, PreviewColumnsFollowTheWidthOfOAndMoveWithTheFontSize) {
  const QRect paint = ProgrammeSheet().paintRectPixels(kPreviewLayoutDpi);
  const PageContent content =
      MakePageContent(io, PrintKind::Students, school.students[0], "GÜZ", "16.12.2024");
  std::vector<std::vector<int>> lines;
  std::vector<int> cws;
  for (int size : {8, 16}) {
    io.Option.FontSize = size;
    PageOptions options{PrintFontOf(io.Option), 8, false};
    const QImage img = RenderPreview(content, options, ProgrammeSheet(), {96, 96});
    // Laid out at the layout resolution, drawn scaled to the screen's.
    const PageLayout l = LayoutFor(PrintKind::Students, options.font, const_cast<QImage*>(&img), 8);
    EXPECT_EQ(l.x[0], 8 * l.cw);
    EXPECT_EQ(l.W(), 82 * l.cw);
    const double scale = 96.0 / kPreviewLayoutDpi;
    const int caption_and_rows = static_cast<int>((l.TitleLH() + 4 * l.LH()) * scale);
    // Only the table's column edges run down the caption row and all four rows.
    lines.push_back(VerticalLines(img, caption_and_rows));
    ASSERT_EQ(lines.back().size(), 5u) << size;
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(lines.back()[k], (paint.left() + l.x[k]) * scale, 1.0) << size << " " << k;
    }
    cws.push_back(l.cw);
  }
  ASSERT_GT(cws[1], cws[0] * 3 / 2);
}

// The preview is the printed sheet at the screen's resolution: the table's column edges stand
// where the PDF, rasterised at 96 dpi, has them, and nothing is drawn beside the sheet.
TEST_F(PrintPage, PreviewShowsTheSheetAsPrinted) {
  const QRect sheet = PreviewSheetRect(ProgrammeSheet(), {96, 96});
  const std::pair<PrintKind, int> people[] = {{PrintKind::Students, school.students[0]},
                                              {PrintKind::Teachers, school.ayse}};
  for (const auto& [kind, person] : people) {
    const QImage printed =
        PdfPageImage(Pdf(kind, {person}, true), 96, dir.path() / ("p" + std::to_string(files)));
    ASSERT_FALSE(printed.isNull());
    EXPECT_NEAR(printed.width(), sheet.width(), 1);
    EXPECT_NEAR(printed.height(), sheet.height(), 1);
    const QImage shown = RenderPreview(PrintPageOf(io, kind, person), PrintOptionsOf(io, true),
                                       ProgrammeSheet(), {96, 96});
    constexpr int kTableLines = 60;  // caption row and rows at 96 dpi; no letter is that tall
    const std::vector<int> want = VerticalLines(printed, kTableLines);
    const std::vector<int> got = VerticalLines(shown.copy(sheet), kTableLines);
    ASSERT_EQ(want.size(), 5u);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1) << k;
    // The rows' lines too, down both copies: the sheet is not stretched.
    const std::vector<int> want_rows = HorizontalLines(printed, 300);
    const std::vector<int> got_rows = HorizontalLines(shown.copy(sheet), 300);
    ASSERT_GE(want_rows.size(), 10u);
    ASSERT_EQ(got_rows.size(), want_rows.size());
    for (size_t k = 0; k < want_rows.size(); ++k) EXPECT_NEAR(got_rows[k], want_rows[k], 1) << k;
    const QRgb silver = QColor(0xC0, 0xC0, 0xC0).rgb();
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (sheet.contains(x, y)) continue;
        ASSERT_EQ(shown.pixel(x, y), silver) << "drawn beside the sheet at " << x << "," << y;
      }
    }
  }
}

TEST_F(PrintPage, PreviewImageIsSilverWithTheWhiteSheetAndGrowsToHoldEveryRow) {
  EnsureGui();
  const QRect sheet = PreviewSheetRect(ProgrammeSheet(), {96, 96});
  EXPECT_EQ(sheet, QRect(0, 0, 793, 1123)) << "A4 at 96 dpi";
  PageOptions options{PrintFontOf(io.Option), 2, true};
  PageContent content = MakePageContent(io, PrintKind::Students, school.students[0], "", "");
  QImage img = RenderPreview(content, options, ProgrammeSheet(), {96, 96});
  EXPECT_EQ(img.size(), QSize(2 * sheet.height(), 2 * sheet.width()));
  EXPECT_EQ(img.pixel(sheet.width() + 5, 5), QColor(0xC0, 0xC0, 0xC0).rgb());
  EXPECT_EQ(img.pixel(sheet.width() - 2, sheet.height() - 2), QColor(Qt::white).rgb());

  // A programme longer than the sheet goes on below it, as on a screen without sheets.
  RepeatHourOneAllWeek();
  content = MakePageContent(io, PrintKind::Students, school.students[0], "", "");
  img = RenderPreview(content, options, ProgrammeSheet(), {96, 96});
  EXPECT_GT(img.height(), 2 * sheet.width());
  // The last row's bottom line is drawn inside the image, above its last pixel row.
  int lowest = 0;
  for (int y = 0; y < img.height(); ++y) {
    if (qGray(img.pixel(sheet.width() / 2, y)) < 100) lowest = y;
  }
  EXPECT_GT(lowest, sheet.height());
  EXPECT_LT(lowest, img.height() - 1);
}

}  // namespace
}  // namespace tabloria::testing
