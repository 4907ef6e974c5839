// Programme pages drawn for real: PDFs through QPrinter read back with pdftotext, and the preview
// image scanned for the table's lines.
#include "output/print_page.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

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

TEST_F(PrintPage, PreviewColumnsFollowTheWidthOfOAndMoveWithTheFontSize) {
  const QSize page = PreviewPageSize({4961, 7016}, {600, 600}, {96, 96});
  const PageContent content =
      MakePageContent(io, PrintKind::Students, school.students[0], "GÜZ", "16.12.2024");
  std::vector<std::vector<int>> lines;
  std::vector<int> cws;
  for (int size : {8, 16}) {
    io.Option.FontSize = size;
    PageOptions options{PrintFontOf(io.Option), 8, false};
    const QImage img = RenderPreview(content, options, page, {96, 96});
    const PageLayout l = LayoutFor(PrintKind::Students, options.font, const_cast<QImage*>(&img), 8);
    // Only the table's column edges run down the caption row and all four rows.
    lines.push_back(VerticalLines(img, l.TitleLH() + 4 * l.LH()));
    EXPECT_EQ(lines.back(), std::vector<int>(l.x.begin(), l.x.end())) << size;
    EXPECT_EQ(l.x[0], 8 * l.cw);
    EXPECT_EQ(l.W(), 82 * l.cw);
    cws.push_back(l.cw);
  }
  ASSERT_GT(cws[1], cws[0] * 3 / 2);
  for (size_t k = 0; k < lines[0].size() && k < lines[1].size(); ++k) {
    EXPECT_EQ(lines[1][k] * cws[0], lines[0][k] * cws[1]) << k;
  }
}

TEST(PreviewPage, ScreenPageScalesByResolutionStretchesHeightAndRoundsHalfToEven) {
  struct Case {
    QSize printer, printer_dpi, screen_dpi, want;
  };
  const Case cases[] = {
      {{4961, 7016}, {600, 600}, {96, 96}, {794, 1291}},  // A4 at 600 dpi
      {{125, 40}, {192, 192}, {96, 96}, {62, 23}},        // 62.5 rounds down to even
      {{127, 40}, {192, 192}, {96, 96}, {64, 23}},        // 63.5 rounds up to even
      {{300, 600}, {300, 600}, {100, 100}, {100, 115}},   // each axis its own scale
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewPageSize(c.printer, c.printer_dpi, c.screen_dpi), c.want) << c.printer.width();
  }
}

TEST_F(PrintPage, PreviewImageIsSilverWithTheWhitePageAndGrowsToHoldEveryRow) {
  EnsureGui();
  const QSize page(400, 560);
  PageOptions options{PrintFontOf(io.Option), 2, true};
  PageContent content = MakePageContent(io, PrintKind::Students, school.students[0], "", "");
  QImage img = RenderPreview(content, options, page, {96, 96});
  EXPECT_EQ(img.size(), QSize(2 * 560, 2 * 400));
  EXPECT_EQ(img.pixel(page.width() + 5, 5), QColor(0xC0, 0xC0, 0xC0).rgb());
  EXPECT_EQ(img.pixel(page.width() - 2, page.height() - 2), QColor(Qt::white).rgb());

  RepeatHourOneAllWeek();
  content = MakePageContent(io, PrintKind::Students, school.students[0], "", "");
  img = RenderPreview(content, options, page, {96, 96});
  const int bottom =
      MeasureProgrammePage(&img, {page.width(), page.height(), {}}, content, options);
  EXPECT_GT(bottom, 2 * 400);
  EXPECT_EQ(img.height(), bottom + kPageTop);
  // The last row's bottom line is drawn inside the image.
  const PageLayout l = LayoutFor(PrintKind::Students, options.font, &img, 2);
  EXPECT_LT(qGray(img.pixel(l.x[0] + 3, bottom)), 100);
}

}  // namespace
}  // namespace tabloria::testing
