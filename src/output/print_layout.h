// Geometry of a programme page. Every position derives from the width and height of "O" in the
// print font on the device the page is drawn on, so the preview and the printed sheet keep the
// same proportions whatever their resolutions.
#pragma once

#include <array>

#include "output/print_rows.h"

namespace tabloria {

struct PageLayout {
  int cw = 0;              // width of "O", regular style
  int ch = 0;              // height of "O", regular style
  std::array<int, 5> x{};  // column edges x0..x4; x0 is the left margin
  int W() const { return x[4] - x[0]; }
  // Line height of the heading, the person block and the table rows.
  int LH() const { return (3 * ch) / 2; }
  // Line height of the programme title and the column captions.
  int TitleLH() const { return 2 * ch; }
};

// Left margins are counted in character widths; anything outside this range would put the whole
// table off the sheet (or overflow the arithmetic), so it is held to it.
inline constexpr int kMaxLeftMargin = 1000;

PageLayout MakePageLayout(PrintKind kind, int cw, int ch, int left_margin);

}  // namespace tabloria
