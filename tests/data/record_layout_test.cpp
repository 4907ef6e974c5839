// Default contents and text fields of the records.
#include <gtest/gtest.h>

#include "data/record_defaults.h"
#include "data/records.h"

namespace tabloria {
namespace {

// Filling the record with 0x55 first makes leftovers visible: a byte that set does not write would
// keep that value and fail the last comparison.
TEST(ShortString, CutsToCapacityAndZeroesTheRest) {
  ShortString<5> s;
  std::memset(&s, 0x55, sizeof s);
  s.set("ÇAĞDAŞ TÜRK");
  // The capacity counts stored bytes, one for each Turkish letter here, so five letters fit
  // although their UTF-8 form is longer.
  EXPECT_EQ(s.len, 5);
  EXPECT_EQ(s.get(), "ÇAĞDA");
  s.set("AB");
  // Compares the raw characters, because get stops at the length and would hide stale bytes behind
  // it.
  EXPECT_EQ(std::string(s.chars, 5), std::string("AB\0\0\0", 5));
}

TEST(ShortString, LengthByteDecidesWhatIsRead) {
  ShortString<4> s;
  // Writes the length byte and the four characters in one go, relying on the length coming first.
  std::memcpy(&s, "\0WXYZ", 5);
  EXPECT_EQ(s.get(), "");  // length 0: the character bytes do not count
  s.len = 200;             // damaged length byte: never read past the field
  EXPECT_EQ(s.get(), "WXYZ");
}

TEST(Defaults, NewTimetableOpensClassesOneToThirty) {
  TableType t;
  InitTable(t);
  EXPECT_EQ(t.HourCount, 4);
  EXPECT_EQ(t.ClassCount, 4);
  EXPECT_EQ(t.PeriodUnit, 1);
  EXPECT_EQ(t.GroupMin, 10);
  EXPECT_EQ(t.GroupMax, 0);
  EXPECT_EQ(t.ClassName[1].get(), "SEÇMELİ-1");
  EXPECT_EQ(t.ClassName[60].get(), "SEÇMELİ-60");
  // Rows and columns count from 1. ASSERT stops at the first wrong cell instead of reporting up to
  // 3600 of them.
  for (int h = 1; h <= 60; ++h) {
    for (int c = 1; c <= 60; ++c) {
      ASSERT_EQ(t.CellOpen[h][c], c <= 30 ? 1 : 0) << h << "," << c;
      ASSERT_EQ(t.Cell[h][c], 0);
    }
  }
}

TEST(Defaults, NewRecordsOfEachKind) {
  OptionType o;
  InitOptions(o);
  EXPECT_EQ(o.SchoolName1.get(), "T.C.");
  EXPECT_EQ(o.SchoolName2.get(), "KADIKÖY KAYMAKAMLIĞI");
  EXPECT_EQ(o.Title1Line1.get(), "Okul Müdürü");
  EXPECT_EQ(o.PrintFont.get(), "Arial");
  EXPECT_EQ(o.SurnameCol, 10);
  EXPECT_EQ(o.NameCol, 5);
  EXPECT_EQ(o.NumberCol, 2);
  EXPECT_EQ(o.FontSize, 8);
  EXPECT_EQ(o.LeftMargin, 100);
  EXPECT_EQ(o.Reserved552, 1);

  LessonType l;
  InitRecord(l);
  EXPECT_EQ(l.grc, 1);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(l.MV[i], 1);
  StudentType s;
  InitRecord(s);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(s.LK[i], 1);
  CommonType g;
  InitRecord(g);
  EXPECT_EQ(g.GroupNo, 1);
  EXPECT_EQ(g.Movable, 1);
  for (int i = 1; i <= 250; ++i) EXPECT_EQ(g.HourOpen[i], 1);
  ProgType p;
  InitRecord(p, Date{2024, 3, 1});
  // The date is stored as a count of days in which 30 December 1899 is day 0. 1 January 2024 is
  // 45292, and 60 days later, in a leap year, comes 1 March.
  EXPECT_DOUBLE_EQ(p.Dt1, 45352.0);
}

}  // namespace
}  // namespace tabloria
