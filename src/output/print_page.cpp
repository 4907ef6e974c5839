/*
 * Lays out and draws a programme page for printer, PDF and preview with the same code. PageDrawer
 * walks down the page with a running y; given no painter it does the same walk and only reports
 * where it ended. Draw uses such a measuring pass to decide whether two copies share a sheet, and
 * RenderPreview uses one to size its image. Whether a long table may break onto another sheet
 * depends on the target: without a new_sheet function everything continues downwards on one
 * surface.
 */
#include "output/print_page.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tabloria {
namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Draws (or, without a painter, only measures) the page copy by copy. Texts are placed by their
// top-left corner as the layout counts them; QPainter places text by its baseline.
class PageDrawer {
 public:
  // Target and content are kept by reference and must outlive the drawer. The device is needed
  // even without a painter, because the text measurements depend on its resolution.
  PageDrawer(QPainter* painter, QPaintDevice* device, const PageTarget& target,
             const PageContent& content, const PageOptions& options)
      : painter_(painter),
        device_(device),
        target_(target),
        content_(content),
        regular_(options.font),
        bold_(options.font),
        layout_(LayoutFor(content.kind, options.font, device, options.left_margin)) {
    regular_.setBold(false);
    bold_.setBold(true);
  }

  // Draws one copy from y; returns the bottom of its table.
  int Copy(int y) {
    const PageLayout& l = layout_;
    const std::array<int, 5>& x = l.x;
    int lh = l.LH();
    Use(bold_);
    for (int i = 0; i < 4; ++i) {
      const QString s = Q(content_.heading[i]);
      Text((target_.page_width - Width(s)) / 2, y + i * lh, s);
    }
    // Each block moves y on by whole lines. With ch 10, LH is 15; with two person lines the title
    // then starts 4 + 1 + 1 + 3 + 3 = 12 lines, or 180, below the starting y.
    y += 4 * lh;

    Text(x[3], y + lh / 3, Q(content_.date));
    y += lh;
    for (size_t i = 0; i < content_.person.size(); ++i) {
      if (i > 0) y += lh;
      Text(x[0], y + lh, Q(content_.person[i].first));
      Text(x[0] + 12 * l.cw, y + lh, ":  " + Q(content_.person[i].second));
    }
    y += 3 * lh;
    for (int i = 0; i < 2; ++i) {
      const QString s = Q(content_.signature[i]);
      Text((x[3] + x[4] - Width(s)) / 2, y + i * lh, s);
    }
    y += 3 * lh;

    const int title_lh = l.TitleLH();
    const QString title = Q(content_.title);
    Text(x[0] + ((l.W() - x[0]) - Width(title)) / 2, y, title);
    Use(regular_);
    y += title_lh;
    y = Captions(y);

    for (const PrintRow& row : content_.rows) {
      // A row that ends exactly at the page height still fits. After a break the captions are
      // repeated, and the row continues below them.
      if (target_.new_sheet && y + lh > target_.page_height) {
        if (!NewSheet()) return y;
        y = Captions(kPageTop);
      }
      for (int c = 0; c < 4; ++c) {
        Box(x[c], y, x[c + 1], y + lh);
        Text(x[c] + l.cw, y + lh / 4, Q(row[c]));
      }
      y += lh;
    }
    return Note(y);
  }

  // Without a painter the sheet is counted but none is requested, so measuring cannot add a page
  // to the output. With a painter, new_sheet must be set, since calling an empty function throws.
  // Once ok_ is false it stays so for the whole drawing.
  bool NewSheet() {
    if (painter_ != nullptr && !target_.new_sheet()) {
      ok_ = false;
      return false;
    }
    ++sheets_;
    return true;
  }

  bool ok() const { return ok_; }
  int sheets() const { return sheets_; }
  const PageLayout& layout() const { return layout_; }

 private:
  // The caption row of the table at y; returns its bottom.
  int Captions(int y) {
    const int lh = layout_.TitleLH();
    const std::array<int, 5>& x = layout_.x;
    for (int k = 0; k < 4; ++k) {
      Box(x[k], y, x[k + 1], y + lh);
      const QString s = QString::fromUtf8(ColumnCaptions(content_.kind)[k]);
      Text((x[k] + x[k + 1] - Width(s)) / 2, y + lh / 4, s);
    }
    return y + lh;
  }

  // What changed since the person was handed the programme, under the table, wrapped to its
  // width; returns the bottom.
  int Note(int y) {
    if (content_.change_note.empty()) return y;
    const int lh = layout_.LH();
    // One character width is kept free at each side, matching the indent of the text in the table
    // cells.
    const int width = layout_.W() - 2 * layout_.cw;
    y += lh / 2;
    QString line;
    const auto put = [&] {
      if (target_.new_sheet && y + lh > target_.page_height) {
        if (!NewSheet()) return false;
        y = kPageTop;
      }
      Text(layout_.x[0] + layout_.cw, y, line);
      y += lh;
      line.clear();
      return true;
    };
    // The bold font has to be chosen before the loop, because Width measures in the current font
    // and the line breaks depend on it.
    Use(bold_);
    for (const QString& word : Q("Değişti: " + content_.change_note).split(' ')) {
      const QString longer = line.isEmpty() ? word : line + ' ' + word;
      // If the line with the next word measures 110 against a width of 100, the line is put
      // without it and the word starts the next. A single word wider than the table gets a line of
      // its own and runs over, as the isEmpty test keeps an empty line from being put before it.
      if (!line.isEmpty() && Width(longer) > width) {
        if (!put()) return y;
        line = word;
      } else {
        line = longer;
      }
    }
    if (!line.isEmpty()) put();
    Use(regular_);
    return y;
  }

  void Use(const QFont& f) {
    current_ = &f;
    if (painter_ != nullptr) painter_->setFont(f);
  }
  int Width(const QString& s) const {
    return QFontMetrics(*current_, device_).horizontalAdvance(s);
  }
  void Text(int x, int y, const QString& s) {
    if (painter_ == nullptr || s.isEmpty()) return;
    // With y 100 and an ascent of 12 the baseline lies at 112, so the top of the text is at y.
    painter_->drawText(QPoint(x, y + QFontMetrics(*current_, device_).ascent()), s);
  }
  void Box(int x1, int y1, int x2, int y2) {
    if (painter_ == nullptr) return;
    painter_->drawLine(x1, y1, x2, y1);
    painter_->drawLine(x2, y1, x2, y2);
    painter_->drawLine(x2, y2, x1, y2);
    painter_->drawLine(x1, y2, x1, y1);
  }

  QPainter* painter_;
  QPaintDevice* device_;
  const PageTarget& target_;
  const PageContent& content_;
  QFont regular_, bold_;
  // Points at a font inside this same object, so a copied or moved drawer would go on using the
  // fonts of the old one.
  const QFont* current_ = &regular_;
  PageLayout layout_;
  int sheets_ = 1;
  bool ok_ = true;
};

PageDrawResult Draw(QPainter* painter, QPaintDevice* device, const PageTarget& target,
                    const PageContent& content, const PageOptions& options) {
  PageDrawResult r;
  PageDrawer d(painter, device, target, content, options);
  if (!options.double_copy) {
    r.bottom = d.Copy(kPageTop);
  } else {
    // The second copy starts just below the middle of the sheet. With a page height of 1000 and a
    // top of 20 that is 520, so a copy of up to 480 fits; the first then ends at 500 at the latest
    // and cannot run into it.
    const int second = target.page_height / 2 + kPageTop;
    // Measured with a target that has no new_sheet, so a long copy reports its full height and not
    // its end on a later sheet.
    const int height =
        PageDrawer(nullptr, device, PageTarget{target.page_width, target.page_height, {}}, content,
                   options)
            .Copy(kPageTop) -
        kPageTop;
    if (second + height <= target.page_height) {
      // Both copies fit on one sheet: one above and one below its middle.
      d.Copy(kPageTop);
      r.bottom = d.Copy(second);
    } else if (target.new_sheet) {
      d.Copy(kPageTop);
      // The second copy begins on a fresh sheet, and either copy may break further by itself. The
      // bottom reported belongs to the last sheet.
      r.bottom = d.NewSheet() ? d.Copy(kPageTop) : 0;
    } else {
      const int end = d.Copy(kPageTop);
      // With no further sheet to go to, as in the preview, the second copy moves down to one line
      // below the first when that passes the middle.
      r.bottom = d.Copy(std::max(second, end + d.layout().LH()));
    }
  }
  r.ok = d.ok();
  r.sheets = d.sheets();
  return r;
}

}  // namespace

QFont PrintFontOf(const OptionType& o) {
  constexpr int kDefaultSize = 8;
  constexpr int kLargestSize = 144;
  const std::string family = o.PrintFont.get();
  QFont f(QString::fromStdString(family.empty() ? std::string("Arial") : family));
  // A size outside 1 to 144 is replaced, not clamped: both 0 and 200 give 8, while 12 stays.
  f.setPointSize(o.FontSize >= 1 && o.FontSize <= kLargestSize ? o.FontSize : kDefaultSize);
  return f;
}

PageLayout LayoutFor(PrintKind kind, const QFont& font, QPaintDevice* device, int left_margin) {
  QFont regular(font);
  // Columns are counted in widths of the regular "O", so a bold print font gives the table the
  // same edges as its regular style.
  regular.setBold(false);
  const QFontMetrics fm(regular, device);
  return MakePageLayout(kind, fm.horizontalAdvance(QLatin1Char('O')), fm.height(), left_margin);
}

PageDrawResult DrawProgrammePage(QPainter& painter, const PageTarget& target,
                                 const PageContent& content, const PageOptions& options) {
  QPen pen(Qt::black, 1);
  // Drawn scaled down (the preview), a line stays one pixel of the canvas, as on the printer.
  pen.setCosmetic(painter.transform().isScaling());
  // The scale is read at this moment, so the caller must have set the painter's transform before
  // the call.
  painter.setPen(pen);
  return Draw(&painter, painter.device(), target, content, options);
}

int MeasureProgrammePage(QPaintDevice* device, const PageTarget& target, const PageContent& content,
                         const PageOptions& options) {
  // The page height is kept although nothing breaks here, because the place of a second copy is
  // worked out from it.
  PageTarget unbounded{target.page_width, target.page_height, {}};
  return Draw(nullptr, device, unbounded, content, options).bottom;
}

QPageLayout ProgrammeSheet() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                     QPageLayout::Millimeter);
}

QRect PreviewSheetRect(const QPageLayout& sheet, QSize screen_dpi) {
  const QRect full = sheet.fullRectPixels(kPreviewLayoutDpi);
  // The two axes are scaled separately, as a screen's horizontal and vertical resolution can
  // differ. At a quarter of the layout resolution a sheet 4800 wide becomes 1200.
  const double sx = static_cast<double>(screen_dpi.width()) / kPreviewLayoutDpi;
  const double sy = static_cast<double>(screen_dpi.height()) / kPreviewLayoutDpi;
  return QRect(0, 0, static_cast<int>(std::lround(full.width() * sx)),
               static_cast<int>(std::lround(full.height() * sy)));
}

QImage RenderPreview(const PageContent& content, const PageOptions& options,
                     const QPageLayout& sheet, QSize screen_dpi) {
  constexpr double kInchesPerMetre = 1 / 0.0254;
  // Fonts are sized and measured at the layout resolution; the painter scales down to the screen.
  const int dpm = static_cast<int>(std::lround(kPreviewLayoutDpi * kInchesPerMetre));
  auto at_layout_dpi = [&](QImage img) {
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  };
  const QRect paint = sheet.paintRectPixels(kPreviewLayoutDpi);
  const PageTarget target{paint.width(), paint.height(), {}};
  const double sx = static_cast<double>(screen_dpi.width()) / kPreviewLayoutDpi;
  const double sy = static_cast<double>(screen_dpi.height()) / kPreviewLayoutDpi;
  const QRect page = PreviewSheetRect(sheet, screen_dpi);

  // The final image cannot be made before the text is measured, so a one-pixel image with the same
  // resolution serves as the measuring device.
  QImage probe = at_layout_dpi(QImage(1, 1, QImage::Format_RGB32));
  const int bottom = MeasureProgrammePage(&probe, target, content, options);
  const int drawn_to = static_cast<int>(std::ceil((paint.top() + bottom) * sy)) + 1;
  // For a sheet of 800 by 1100 the canvas is 2200 wide and at least 1600 high; it grows when the
  // drawing reaches further down, so a long table is not cut off.
  const int height = std::max(2 * page.width(), drawn_to + kPageTop);
  QImage img = at_layout_dpi(QImage(2 * page.height(), height, QImage::Format_RGB32));
  img.fill(QColor(0xC0, 0xC0, 0xC0));  // silver
  QPainter painter(&img);
  // The sheet rectangle is already in screen pixels and must be filled before scale() is applied.
  painter.fillRect(page, Qt::white);
  painter.scale(sx, sy);
  // Coming after scale(), the offset of the printable area is given in layout pixels like all the
  // drawing that follows.
  painter.translate(paint.topLeft());
  DrawProgrammePage(painter, target, content, options);
  // The painter has to let go of the image before it is returned.
  painter.end();
  return img;
}

}  // namespace tabloria
