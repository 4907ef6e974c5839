#include "backup/local_backup.h"

#include <gtest/gtest.h>

#include <vector>

#include "backup/backup_fixture.h"
#include "common/log.h"
#include "data/data_error.h"

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

TEST(BackupNameTest, TypedKeysBecomeCapitalLettersAndDigitsOnly) {
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {
      {"yedek1", "YEDEK1"},
      {"i", ""},            // becomes İ, which is refused
      {"ı", "I"},           // dotless i becomes I
      {"çğöşüÇĞİÖŞÜ", ""},  // Turkish letters are refused
      {"a b.c-d_/e\\", "ABCDE"},
      {"../x", "X"},
      {"0123456789012345678901234567890123", "012345678901234567890123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeBackupName(c.typed), c.name) << c.typed;
  EXPECT_EQ(AcceptBackupNameKey(U'q'), U'Q');
  EXPECT_EQ(AcceptBackupNameKey(U' '), 0u);
}

TEST(BackupNameTest, DailyNameIsYearXMonthXDay) {
  EXPECT_EQ(DailyBackupName({2024, 3, 7}), "2024x03x07.zip");
  EXPECT_EQ(DailyBackupName({2025, 12, 31}), "2025x12x31.zip");
}

using DailyBackupTest = BackupFixture;

TEST_F(DailyBackupTest, SecondBackupOfADayReplacesTheFirst) {
  fs::remove_all(Folder() / "yedekler");
  const fs::path first = MakeDailyBackup(Folder(), {2024, 3, 7});
  EXPECT_EQ(first, Folder() / "yedekler" / "2024x03x07.zip");
  io->Option.SchoolName3.set("AKŞAM");
  io->SaveAll();
  const fs::path second = MakeDailyBackup(Folder(), {2024, 3, 7});
  EXPECT_EQ(second, first);
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder() / "yedekler"), fs::directory_iterator()),
            1);

  // The kept backup is the later one.
  const std::string later = ReadFileBytes(Folder() / "option.tbr");
  io->Option.SchoolName3.set("SABAH");
  io->SaveAll();
  Unpack(Folder(), second);
  EXPECT_EQ(ReadFileBytes(Folder() / "option.tbr"), later);
}

class BackupActionsTest : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    SetLogSink([this](std::string_view cls, std::string_view source, std::string_view text) {
      lines.push_back(std::string(cls) + "." + std::string(source) + "|" + std::string(text));
    });
  }
  void TearDown() override { SetLogSink({}); }
  std::vector<std::string> lines;
};

TEST_F(BackupActionsTest, SaveRestoreDeleteWriteTheScreensLogLines) {
  const fs::path target = tmp / "YEDEK.zip";
  SaveBackup(Folder(), target);
  RestoreBackup(Folder(), target);
  DeleteBackup(target);
  EXPECT_FALSE(fs::exists(target));
  const std::string q = "\"" + target.string() + "\"";
  const std::vector<std::string> expected = {
      "TBackupForm.btnSaveClick|Veriler " + q + " konumuna yedeklenecek!",
      "TBackupForm.btnSaveClick|Veriler yedeklendi.",
      "TBackupForm.btnUndoClick|Veriler " + q + " konumundan geri yüklenecek!",
      "TBackupForm.btnUndoClick|Veriler geri yüklendi.",
      "TBackupForm.btnDelClick|" + q + " konumundaki yedek silinecek!",
      "TBackupForm.btnDelClick|Yedek silindi.",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(DeleteBackupQuestion(target),
            q + " konumundaki yedek silinecek!\r\rDevam etmek istiyormusunuz?");
}

TEST_F(BackupActionsTest, FailedRestoreLogsNoSuccess) {
  const fs::path bad = tmp / "BOZUK.zip";
  WriteFileBytes(bad, "not a backup");
  EXPECT_THROW(RestoreBackup(Folder(), bad), DataError);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_NE(lines[0].find("geri yüklenecek!"), std::string::npos);
  for (const std::string& line : lines) EXPECT_EQ(line.find("geri yüklendi"), std::string::npos);
  EXPECT_THROW(DeleteBackup(tmp / "NONE.zip"), DataError);
}

}  // namespace
}  // namespace tabloria::testing
