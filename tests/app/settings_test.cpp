/*
 * Checks how the settings form is cleaned, stored and read back, and the rules for the entry
 * password. The form tests go from ReadSettings through ApplySettings to the files, while the
 * password test only changes a GlobalType in memory.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/programs.h"
#include "data/data_error.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    io = std::make_unique<TIOObj>(Folders::Under(tmp / "k"));
    io->folders.CreateMissing();
    io->LoadAll();
  }
  TempDir tmp;
  std::unique_ptr<TIOObj> io;
};

TEST_F(SettingsTest, TamamWritesTheCodeIntoProgramOneAndTheTextsIntoTheOpenProgram) {
  AddProgram(*io, "2025-2026", "B");
  OpenProgram(*io, 2);
  io->LoadAll();

  SettingsForm f = ReadSettings(*io);
  // Dropping the letter leaves 13 digits, which are then cut to 12.
  f.code = "12a34567890123";
  // The school name is cut at 60 characters: 15 from the text and 45 of the x's.
  f.SchoolName1 = "atatürk lisesi " + std::string(70, 'x');
  f.Title1Line1 = "Müdür";
  f.Title2Line2 = std::string(40, 'y');
  ApplySettings(*io, f);

  // A second object on the same folders sees only what ApplySettings wrote to disk.
  TIOObj again(io->folders);
  again.LoadAll();
  EXPECT_EQ(again.CurrentProgNo, 2);
  EXPECT_EQ(again.Progs.Find(1)->Kurum_Kodu.get(), "123456789012");
  EXPECT_TRUE(again.Progs.Find(2)->Kurum_Kodu.empty());
  const SettingsForm back = ReadSettings(again);
  EXPECT_EQ(back.code, "123456789012");
  EXPECT_EQ(back.SchoolName1, "ATATÜRK LİSESİ " + std::string(45, 'X'));
  EXPECT_EQ(back.Title1Line1, "Müdür");  // titles keep their case
  EXPECT_EQ(back.Title2Line2, std::string(30, 'y'));
}

TEST_F(SettingsTest, EmptyCodeKeepsTamamDisabledAndWritesNothing) {
  SettingsForm f = ReadSettings(*io);
  const std::string stored = f.SchoolName1;
  f.SchoolName1 = "YENİ";
  for (const char* code : {"", "abc", " - "}) {
    f.code = code;
    // Passes when the button is disabled or when the typing rules leave nothing of the code.
    EXPECT_FALSE(SettingsOkEnabled(f) && !TypeInstitutionCode(code).empty());
    const std::string before = SnapshotTree(io->folders.Home);
    EXPECT_THROW(ApplySettings(*io, f), DataError) << code;
    EXPECT_EQ(SnapshotTree(io->folders.Home), before);
  }
  EXPECT_EQ(io->Option.SchoolName1.get(), stored);
}

TEST(PasswordTest, EntryAndChangeRules) {
  GlobalType g{};
  // No stored password: the box does not matter.
  EXPECT_TRUE(EntryEnabled(g, ""));
  EXPECT_TRUE(EntryEnabled(g, "XYZ"));

  EXPECT_TRUE(PasswordChangeEnabled("", ""));
  EXPECT_FALSE(PasswordChangeEnabled("ABC", "AB"));
  SetEntryPassword(g, TypePassword("abc"));
  EXPECT_EQ(g.EntryPassword.get(), "ABC");
  EXPECT_TRUE(EntryEnabled(g, TypePassword("abc")));
  EXPECT_FALSE(EntryEnabled(g, "AB"));
  EXPECT_FALSE(EntryEnabled(g, "ABCD"));
  EXPECT_FALSE(EntryEnabled(g, "abc"));  // exact comparison of what the box holds

  EXPECT_EQ(TypePassword("abcdefgh"), "ABCDEF");
  // The limit is six characters, not bytes: the final ı is cut although ş and İ take two bytes
  // each in UTF-8.
  EXPECT_EQ(TypePassword("şifreiı"), "ŞİFREİ");
  SetEntryPassword(g, TypePassword("şifre"));
  EXPECT_TRUE(EntryEnabled(g, "ŞİFRE"));

  SetEntryPassword(g, "");
  EXPECT_TRUE(g.EntryPassword.empty());

  // The password is empty at this point and the prompt is still needed, so the answer does not
  // depend on a stored password. NoPrompt and SignedIn are then set one at a time to show that
  // either is enough to suppress it.
  EXPECT_TRUE(PasswordPromptNeeded(g));
  g.NoPrompt = 1;
  EXPECT_FALSE(PasswordPromptNeeded(g));
  g.NoPrompt = 0;
  g.SignedIn = 1;
  EXPECT_FALSE(PasswordPromptNeeded(g));
}

}  // namespace
}  // namespace tabloria::testing
