/*
 * Pins down the text helpers by fixed examples: Turkish upper case and sort order, number parsing
 * and padding, short names, and cutting UTF-8 text. The tests share no state and need no order.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tabloria {
namespace {

TEST(TurkishUpper, MapsTurkishAndLatinLetters) {
  EXPECT_EQ(TurkishUpper("iıçğöşü"), "İIÇĞÖŞÜ");
  // é is not among the mapped letters and passes through unchanged, like digits and the hyphen.
  EXPECT_EQ(TurkishUpper("abc xyz 12-é"), "ABC XYZ 12-é");
  EXPECT_EQ(TurkishUpper("İSTANBUL"), "İSTANBUL");
}

// Sorting by the key gives Turkish alphabetical order, with the quirks of the digit and space
// codes.
TEST(TurkishSortKey, OrdersNamesTheTurkishWay) {
  std::vector<std::string> names = {"DAL", "İNCE", "ÇAY", "CAM",    "IŞIK",  "A B",
                                    "AZ",  "1A",   "2A",  "ZEYTİN", "ŞEKER", "SU",
                                    "TAŞ", "ÜZÜM", "UN",  "ÖRS",    "OK"};
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return TurkishSortKey(a) < TurkishSortKey(b);
  });
  // 2A comes before the letters but 1A after them, and A B follows AZ because the space sorts
  // behind Z.
  const std::vector<std::string> expected = {"2A",   "AZ",   "A B",  "CAM",    "ÇAY", "DAL",
                                             "IŞIK", "İNCE", "OK",   "ÖRS",    "SU",  "ŞEKER",
                                             "TAŞ",  "UN",   "ÜZÜM", "ZEYTİN", "1A"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(TurkishSortKey("aÇ 0"),
            "13013564"
            "96");
}

TEST(NumberText, PadZeroTextToIntAndBlank) {
  EXPECT_EQ(PadZero(7, 2), "07");
  EXPECT_EQ(PadZero(100, 2), "100");
  EXPECT_EQ(PadZero(0, 3), "000");
  EXPECT_EQ(TextToInt("  42 "), 42);
  EXPECT_EQ(TextToInt(""), 0);
  EXPECT_EQ(TextToInt("-5"), -5);
  // Outer blanks are skipped and empty text is 0, but an inner blank, a lone sign or a value too
  // large for int throws; TextToIntOr gives its fallback instead.
  for (const char* bad : {"12a", "a", "1 2", "99999999999", "-", "+"}) {
    EXPECT_THROW(TextToInt(bad), std::invalid_argument) << bad;
    EXPECT_EQ(TextToIntOr(bad, 0), 0) << bad;
  }
  EXPECT_EQ(IntToTextBlank(0), "");
  EXPECT_EQ(IntToTextBlank(15), "15");
  // These values fit one row more than the count, with a minimum of two.
  EXPECT_EQ(GridRows(0), 2);
  EXPECT_EQ(GridRows(1), 2);
  EXPECT_EQ(GridRows(5), 6);
}

TEST(MakeShortName, DerivesFromTheName) {
  struct Case {
    const char* short_name;
    const char* name;
    const char* expected;
  };
  // Two or more words give the first letter, a dot and three letters of the last word, so NUR is
  // skipped; a single word is cut to five letters.
  const Case cases[] = {
      {"", "AYŞE NUR KAYA", "A.KAY"},
      {"", "ÖMER ŞAHİN", "Ö.ŞAH"},
      {"", "MEHMET", "MEHME"},
      {"", "ALİ", "ALİ"},
      {"", "", ""},
      {"KEEP", "AYŞE NUR KAYA", "KEEP"},
      {"", "A B", "A.B"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeShortName(c.short_name, c.name), c.expected) << c.name;
}

TEST(Utf8Left, CutsWholeCharacters) {
  // Each of these letters takes two bytes, so three characters are six bytes; cutting at byte 3
  // would split Ü.
  EXPECT_EQ(Utf8Left("ĞÜŞİÖÇ", 3), "ĞÜŞ");
  EXPECT_EQ(Utf8Left("AB", 5), "AB");
}

}  // namespace
}  // namespace tabloria
