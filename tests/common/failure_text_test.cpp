// Every failure the user can meet is said in Turkish, also the operating system's reasons and the
// exceptions of the standard library that reach a front end.
#include "common/failure_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>

#include "support/english_words.h"

namespace tabloria {
namespace {

using testing::EnglishWordIn;

// Walks the enum by number from 0 up to kCount, so a new value placed before kCount is tested
// without a change here. A value with no text, or with one already used, fails.
TEST(FailureTextTest, EveryFailureHasItsOwnTurkishSentence) {
  std::set<std::string_view> seen;
  for (int i = 0; i < static_cast<int>(Failure::kCount); ++i) {
    const std::string_view text = FailureText(static_cast<Failure>(i));
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_EQ(EnglishWordIn(std::string(text)), "") << i << ": " << text;
    EXPECT_TRUE(seen.insert(text).second) << i << " says what another failure says: " << text;
  }
}

TEST(FailureTextTest, ExplainAndDescribeAddTheDetailAndTheFile) {
  EXPECT_EQ(Explain(Failure::ListFull, "en çok 3599 kayıt"), "liste dolu (en çok 3599 kayıt)");
  // Without a detail, no brackets are added.
  EXPECT_EQ(Explain(Failure::NotBackup), "bu dosya kullanılabilir bir yedek değil");
  EXPECT_EQ(Describe(Failure::FolderNotFile, std::filesystem::path("/tmp/a b")),
            "\"/tmp/a b\": bu bir klasör, dosya değil");
}

TEST(FailureTextTest, SystemReasonsAndLibraryExceptionsAreTurkish) {
  // The last two values, 0 and 9999, stand for no ordinary error and still need a Turkish
  // sentence.
  for (int e : {ENOENT, EACCES, EPERM, ENOSPC, EROFS, EISDIR, ENOTDIR, EEXIST, EIO, EMFILE,
                ENAMETOOLONG, EBUSY, EXDEV, ENOMEM, 0, 9999}) {
    const std::string text = SystemFailureText(e);
    EXPECT_FALSE(text.empty()) << e;
    EXPECT_EQ(EnglishWordIn(text), "") << e << ": " << text;
  }
  EXPECT_EQ(SystemFailureText(std::make_error_code(std::errc::no_space_on_device)),
            "diskte yer kalmadı");

  // The exception carries the English words "cannot create"; the expected text is built from its
  // path and error code alone.
  const std::filesystem::filesystem_error fs_error(
      "cannot create", std::filesystem::path("/okul/yedek.zip"),
      std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(UserErrorText(fs_error), "/okul/yedek.zip: erişim izni yok");
  EXPECT_EQ(UserErrorText(std::bad_alloc()), "bellek yetmedi; işlem yapılmadı");
  // The message of a runtime_error is passed on unchanged, so code that throws one for the user
  // must word it in Turkish.
  const std::runtime_error turkish("Kurum kodu boş.");
  EXPECT_EQ(UserErrorText(turkish), "Kurum kodu boş.");
}

// Tests the helper that the other language checks depend on. It returns the first English word in
// lower case, so "Value abc not in range" gives "value", and it passes over quoted paths, option
// names and terms such as HTTP and AccessDenied.
TEST(FailureTextTest, TheEnglishFinderSeesEnglishButNotTurkishOrFileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/x.zip: not a usable backup", "not"},
      {"the file is missing", "the"},
      {"Value abc not in range", "value"},
      {"\"/tmp/missing file/the.xlsx\": dosya açılamadı", ""},
      {"--students 1 ile 3599 arasında olmalı.", ""},
      {"öğrenci 12 ders 3 seçmiş, ama dersin öğrenci listesinde yok", ""},
      {"kayıt 1, alan Wl: değer 99, 0..60 aralığının dışında", ""},
      {"sunucu isteği geri çevirdi: HTTP 403 AccessDenied", ""},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(EnglishWordIn(text), word) << text;
}

}  // namespace
}  // namespace tabloria
