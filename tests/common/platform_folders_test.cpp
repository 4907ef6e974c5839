/*
 * Checks which folders count as the system's own and where user data goes. Environment variables
 * are set or cleared for one scope at a time, so each lookup must read them afresh.
 */
#include "common/platform_folders.h"

#include <gtest/gtest.h>

#include "common/folders.h"
#include "support/scoped_env.h"

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

TEST(PlatformFoldersTest, SystemProgramFoldersAreThoseThePackageManagerOwns) {
  // Whole path parts count, after dots are resolved: /usr/../home/a ends in /home/a, /usrx only
  // shares letters with /usr, and usr/bin is relative.
  struct Case {
    const char* folder;
    bool system;
  } cases[] = {{"/usr/bin", true},   {"/usr/local/bin", true},   {"/usr", true},
               {"/bin", true},       {"/sbin/", true},           {"/usr/../home/a", false},
               {"/usrx/bin", false}, {"/home/a/usr/bin", false}, {"/tmp/pkg/usr/bin", false},
               {"usr/bin", false}};
  for (const Case& c : cases)
    EXPECT_EQ(platform::IsSystemProgramFolder(c.folder), c.system) << c.folder;
}

TEST(PlatformFoldersTest, UserDataFolderPrefersXdgThenHome) {
  ScopedEnv home("HOME", "/home/a");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/x");
    EXPECT_EQ(platform::UserDataFolder(), fs::path("/data/x"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "");  // set but empty counts as unset
    EXPECT_EQ(platform::UserDataFolder(), fs::path("/home/a/.local/share"));
    // Cleared so that a value from the surrounding environment cannot decide Home instead of the
    // data folder.
    ScopedEnv kovrin("KOVRIN_HOME", nullptr);
    EXPECT_EQ(Folders::Resolve(std::nullopt).Home, fs::path("/home/a/.local/share/kovrin"));
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv no_home("HOME", nullptr);
  EXPECT_EQ(platform::UserDataFolder(), std::nullopt);
}

}  // namespace
}  // namespace tabloria::testing
