// The training-video page's address comes from a setting and is only ever a web page.
#include "app/help_page.h"

#include <gtest/gtest.h>

#include "common/service_address.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

TEST(HelpPageTest, AddressComesFromTheSettingAndMustBeAWebPage) {
  testing::TempDir home;
  EXPECT_EQ(HelpPageAddress(home.path(), std::nullopt), "");  // nothing built in
  testing::WriteFileBytes(home.path() / kSupportConfigName,
                          "url=https://a.example/api\n"
                          "help = x\nhelp=https://ornek.tr/\n");
  EXPECT_EQ(HelpPageAddress(home.path(), std::nullopt), "https://ornek.tr/egitim-videolari");
  EXPECT_EQ(HelpPageAddress(home.path(), "https://env.tr"), "https://env.tr/egitim-videolari");
  EXPECT_EQ(HelpPageAddress(home.path(), "http://env.tr"), "");
  EXPECT_EQ(HelpPageAddress(home.path(), "file:///etc/passwd"), "");
  EXPECT_EQ(HelpPageAddress(home.path(), "http://127.0.0.1:8080"),
            "http://127.0.0.1:8080/egitim-videolari");
}

}  // namespace
}  // namespace tabloria
