// Draws one student's or teacher's programme page onto any QPainter: the preview image, a
// printer or a PDF writer. Positions are in the device's pixels and derive from the print font's
// metrics on that device.
#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <functional>

#include "data/settings_records.h"
#include "output/print_layout.h"
#include "output/print_rows.h"

class QPainter;
class QPaintDevice;

namespace tabloria {

// Top of the page content and of a second copy below the middle of the sheet, in device pixels.
inline constexpr int kPageTop = 20;

struct PageTarget {
  int page_width = 0;   // device pixels
  int page_height = 0;  // device pixels
  // Starts the next sheet of a paged device (printer, PDF) and returns false when the device
  // failed. Empty for a canvas that is simply drawn on further down (the preview image).
  std::function<bool()> new_sheet;
};

struct PageOptions {
  QFont font;               // the print font at its size
  int left_margin = 8;      // in character widths
  bool double_copy = true;  // "Çift Yazdır": a second copy on the lower half of the sheet
};

struct PageDrawResult {
  bool ok = true;  // false when the device refused a new sheet
  int sheets = 1;  // sheets used
  int bottom = 0;  // lowest y drawn on on the last sheet
};

// The print font of the settings: PrintFont ("Arial" when empty) at FontSize points. A size
// outside 1..144 (an emptied size box stores 0) is drawn at the default 8.
QFont PrintFontOf(const OptionType& o);

// The layout of the page's columns for that font on that device.
PageLayout LayoutFor(PrintKind kind, const QFont& font, QPaintDevice* device, int left_margin);

// Draws the page: the heading, person block and rows table, and with double_copy the same again
// from the middle of the sheet. Rows are never dropped: on a paged device a table that reaches
// the bottom of the sheet goes on, under repeated captions, on the next sheet, and a copy that
// cannot share its sheet with the other gets its own; on the preview the drawing goes on below.
PageDrawResult DrawProgrammePage(QPainter& painter, const PageTarget& target,
                                 const PageContent& content, const PageOptions& options);

// The bottom DrawProgrammePage would reach on a canvas without sheets, drawing nothing.
int MeasureProgrammePage(QPaintDevice* device, const PageTarget& target, const PageContent& content,
                         const PageOptions& options);

// The sheet pages are printed on unless the print dialog chose another: A4 portrait with the
// narrow border a printer cannot print on.
QPageLayout ProgrammeSheet();

// The resolution the preview lays a page out at: the PDF writer's, so that every position and
// text width on the screen is the printed one, only scaled.
inline constexpr int kPreviewLayoutDpi = 1200;

// Where RenderPreview puts the sheet W' × H' (its size at the screen's resolution): the top left.
QRect PreviewSheetRect(const QPageLayout& sheet, QSize screen_dpi);

// The preview image: 2·H' wide and 2·W' high (taller when the page's rows reach further), silver,
// with the sheet white at the top left. The page is laid out and drawn as on the printed sheet,
// inside its margins at kPreviewLayoutDpi, and scaled to the screen's resolution.
QImage RenderPreview(const PageContent& content, const PageOptions& options,
                     const QPageLayout& sheet, QSize screen_dpi);

}  // namespace tabloria
