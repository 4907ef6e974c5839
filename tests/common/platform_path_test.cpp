#include "common/platform_path.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

// A name as Qt holds it (UTF-16) and as the program's texts hold it (UTF-8) is one file, and the
// path gives back the same text: on Windows a narrow conversion would take the system's code page.
TEST(PlatformPathTest, Utf8TextAndTheUtf16NameOfQtAreOneFile) {
  struct Case {
    const char* utf8;
    const char16_t* utf16;
  } cases[] = {
      {"C:/Okul/ÖĞRENCİ ŞUBE/9-A.xlsx", u"C:/Okul/ÖĞRENCİ ŞUBE/9-A.xlsx"},
      {"/home/öğretmen/Belgeler/çizelge ıi.pdf", u"/home/öğretmen/Belgeler/çizelge ıi.pdf"},
      {"yedek/A1.zip", u"yedek/A1.zip"},
      {"", u""},
  };
  for (const Case& c : cases) {
    const fs::path path = platform::PathFromUtf8(c.utf8);
    EXPECT_EQ(path, fs::path(std::u16string(c.utf16))) << c.utf8;
    EXPECT_EQ(platform::PathToUtf8(path), c.utf8);
  }
}

}  // namespace
}  // namespace tabloria::testing
