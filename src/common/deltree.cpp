/*
 * Empties a folder depth first, then removes the folder itself. Each failure to list or remove is
 * reported and the walk goes on, so one locked file does not keep its siblings.
 */
#include "common/deltree.h"

#include "common/log.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

void Report(const fs::path& p, const std::error_code& ec) {
  Log("Functions", "DelTree", p.string() + ": " + ec.message());
}

// nofollow keeps the change away from a link's target. The error is dropped because a failure that
// matters shows again when the entry is removed.
void MakeWritable(const fs::path& p) {
  std::error_code ec;
  fs::permissions(p, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow,
                  ec);
}

void RemoveContents(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    Report(folder, ec);
    return;
  }
  for (const auto& entry : it) {
    const fs::path p = entry.path();
    std::error_code kind_ec;
    // is_directory follows links, so without the second test the recursion would empty the folder
    // a link points to.
    if (entry.is_directory(kind_ec) && !entry.is_symlink(kind_ec)) {
      MakeWritable(p);
      // Contents go first because fs::remove deletes a directory only when it is empty.
      RemoveContents(p);
    } else {
      MakeWritable(p);
    }
    std::error_code rm_ec;
    fs::remove(p, rm_ec);
    if (rm_ec) Report(p, rm_ec);
  }
}

}  // namespace

void DelTree(const fs::path& folder) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) return;
  MakeWritable(folder);
  RemoveContents(folder);
  const fs::path normal = fs::absolute(folder, ec).lexically_normal();
  if (normal == normal.root_path() || normal.relative_path().empty()) return;
  fs::remove(folder, ec);
  if (ec) Report(folder, ec);
}

}  // namespace tabloria
