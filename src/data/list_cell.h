// What one cell of a list grid shows: its text, colours, weight and offsets, decided from the view
// and the program's records. The grid delegate of the desktop only paints what this returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/io_obj.h"
#include "data/list_view.h"

namespace tabloria {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colours {
inline constexpr Rgb kSkyBlue{166, 202, 240};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kMaroon{128, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kFuchsia{255, 0, 255};
inline constexpr Rgb kGray{128, 128, 128};
inline constexpr Rgb kLilac{196, 136, 255};
inline constexpr Rgb kMoneyGreen{192, 220, 192};
inline constexpr Rgb kPurple{128, 0, 128};
}  // namespace colours

struct CellLook {
  std::string text;
  Rgb background = colours::kSilver;
  Rgb foreground = colours::kBlack;
  bool bold = false;
  bool header = false;  // header text is centred: see HeaderTextX
  // The cell shows what the user chose (the chosen group, the chosen teacher's groups): the
  // grids paint it in their selection look, as they paint the current row of a list.
  bool selected = false;
  int x = 5;  // text offset from the cell's left edge (body rows)
  int y = 2;  // text offset from the cell's top edge
};

// The look of grid cell (row, column): row 0 is the header, rows 1.. the body rows of the view.
// column is the grid column (0..15); its kind comes from the view. The grid's own selection (the
// current row) is not part of it: the grid paints that over this look.
CellLook ListCellLook(const TIOObj& io, const TViewObj& view, int row, int column);

// The contrast ratio of two colours as the accessibility guidelines count it: (L1 + 0.05) /
// (L2 + 0.05) of their relative luminances, lighter over darker; 1 (equal) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);
// The least contrast at which text reads comfortably.
inline constexpr double kReadableContrast = 4.5;

// x offset of a header text: centred, or 1 when the column is less than 3 pixels wider.
int HeaderTextX(int column_width, int text_width);

}  // namespace tabloria
