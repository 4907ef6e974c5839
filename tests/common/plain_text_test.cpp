// Control characters and escape sequences out of names from outside.
#include "common/plain_text.h"

#include <gtest/gtest.h>

namespace tabloria {
namespace {

TEST(PlainText, ControlCharactersAndWholeEscapeSequencesAreDropped) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"AYŞE ÇINAR", "AYŞE ÇINAR"},
      {"AL\x1b[31mİ\x1b[0m", "ALİ"},  // colour, CSI with parameters
      {"A\x1b[2JB", "AB"},            // clear screen
      {"\x1b]0;başlık\x07"
       "ADI",
       "ADI"},                                 // window title, ended by BEL
      {"\x1b]8;;http://x\x1b\\LİNK", "LİNK"},  // hyperlink, ended by ESC backslash
      {"AY\xc2\x9b"
       "31mŞE",
       "AYŞE"},                   // the one-character C1 CSI
      {"ALİ\nVELİ", "ALİ VELİ"},  // a cell's line break separates words
      {"ALİ\r\n\tVELİ", "ALİ VELİ"},
      {"ZİL\x07\x7f\x01", "ZİL"},
      {"\x1b", ""},  // cut short at the end
      {"\x1b[12", ""},
      {"A\x1b"
       "cB",
       "AB"},  // two-byte ESC sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropControlChars(c.in), c.out) << c.in;
    EXPECT_EQ(HasControlChars(c.in), std::string(c.in) != c.out) << c.in;
    EXPECT_FALSE(HasControlChars(DropControlChars(c.in))) << c.in;
  }
}

}  // namespace
}  // namespace tabloria
