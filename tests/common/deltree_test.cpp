/*
 * Deletes small folder trees and checks what is left, with a log sink to catch complaints.
 */
#include "common/deltree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/log.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

TEST(DelTree, RemovesReadOnlyFilesAndSubfolders) {
  testing::TempDir tmp;
  const fs::path root = tmp / "prog";
  fs::create_directories(root / "yedekler" / "deep");
  testing::WriteFileBytes(root / "lesson.tbr", "x");
  testing::WriteFileBytes(root / "yedekler" / "deep" / "a.zip", "y");
  fs::permissions(root / "lesson.tbr", fs::perms::owner_read, fs::perm_options::replace);
  // On POSIX the folder's write bit decides whether a.zip can be removed, so DelTree has to
  // restore it first.
  fs::permissions(root / "yedekler" / "deep", fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  std::vector<std::string> logged;
  SetLogSink(
      [&](std::string_view, std::string_view, std::string_view t) { logged.emplace_back(t); });
  DelTree(root);
  // The sink refers to the local vector logged, so it is taken out before that vector goes away.
  SetLogSink({});
  EXPECT_FALSE(fs::exists(root));
  EXPECT_TRUE(logged.empty());
  EXPECT_TRUE(fs::exists(tmp.path()));
}

TEST(DelTree, MissingFolderIsNoError) {
  testing::TempDir tmp;
  DelTree(tmp / "absent");
  EXPECT_TRUE(fs::exists(tmp.path()));
}

}  // namespace
}  // namespace tabloria
