/*
 * Converts text between UTF-8 and the one-byte Windows-1254 code page and checks both directions.
 */
#include "common/cp1254.h"

#include <gtest/gtest.h>

namespace tabloria {
namespace {

TEST(Cp1254, TurkishLettersUseTheirCodePageBytes) {
  const std::string bytes = Utf8ToCp1254("ÇĞİÖŞÜçğıöşü");
  EXPECT_EQ(bytes, "\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC");
  EXPECT_EQ(Cp1254ToUtf8(bytes), "ÇĞİÖŞÜçğıöşü");
}

TEST(Cp1254, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1254(Cp1254ToUtf8(all)), all);
}

TEST(Cp1254, UnmappableCharactersBecomeQuestionMarks) {
  // The euro sign has byte 0x80; Ж and Ž have none and give one question mark per character, not
  // per UTF-8 byte.
  EXPECT_EQ(Utf8ToCp1254("a€ЖŽ"), "a\x80??");
  EXPECT_EQ(Utf8ToCp1254("x\xC3"), "x\xC3");  // a cut UTF-8 sequence is taken byte by byte
}

}  // namespace
}  // namespace tabloria
