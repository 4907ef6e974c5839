/*
 * Decides whether a path the user named may be written or read, answering with an empty text or
 * the reason against it. OwnFilesOf gathers the files to protect; WriteTargetProblem follows a
 * link, checks the kind of file and then compares the result with that collection through IsOwn.
 * Nothing on the disk is changed.
 */
#include "common/write_target.h"

#include <system_error>

#include "common/base_folder_lock.h"
#include "common/failure_text.h"

namespace tabloria {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDataExtension = ".tbr";

// weakly_canonical resolves links in the part of the path that exists and tidies the rest, so a
// file not yet written can be compared too. If it fails, the path is normalised as text.
fs::path Normal(const fs::path& p) {
  std::error_code ec;
  fs::path n = fs::weakly_canonical(p, ec);
  return ec ? fs::absolute(p, ec).lexically_normal() : n;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent compares the files themselves, which catches hard links; it needs both to exist, so
  // otherwise the paths decide.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  return Normal(a) == Normal(b);
}

bool IsOwn(const fs::path& target, const OwnFiles& own) {
  for (const fs::path& f : own.files) {
    if (SameFile(target, f)) return true;
  }
  // A data file not yet written is in no list, so its folder and extension are enough to refuse
  // it.
  const fs::path t = Normal(target);
  return !own.program_folder.empty() && t.extension() == kDataExtension &&
         t.parent_path() == Normal(own.program_folder);
}

}  // namespace

OwnFiles OwnFilesOf(const Folders& folders, const fs::path& program_folder) {
  OwnFiles own;
  own.program_folder = program_folder;
  own.files = {folders.DataRoot / "prog.tbr", folders.GlobalFile,
               BaseFolderLock::PathIn(folders.Home)};
  std::error_code ec;
  // The files are listed one by one because the folder rule in IsOwn goes by name, which would
  // miss a hard link in another folder.
  for (fs::directory_iterator it(program_folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == kDataExtension) own.files.push_back(it->path());
  }
  return own;
}

std::string WriteTargetProblem(const fs::path& target, const OwnFiles& own, fs::path& to_write) {
  std::error_code ec;
  to_write = target;
  // symlink_status describes the link itself, whereas status would already follow it.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    to_write = fs::canonical(target, ec);
    if (ec) {
      return Describe(Failure::DanglingLink, target);
    }
  }
  const fs::file_status st = fs::status(to_write, ec);
  if (fs::exists(st)) {
    if (fs::is_directory(st)) return Describe(Failure::FolderNotFile, target);
    if (!fs::is_regular_file(st)) return Describe(Failure::NotRegularFile, target);
  }
  if (IsOwn(to_write, own)) {
    return Describe(Failure::OwnDataFile, target);
  }
  return {};
}

std::string ReadSourceProblem(const fs::path& source) {
  std::error_code ec;
  const fs::file_status st = fs::status(source, ec);
  if (!fs::exists(st) || fs::is_regular_file(st)) return {};
  if (fs::is_directory(st)) return Describe(Failure::FolderNotFile, source);
  return Describe(Failure::NotRegularFile, source);
}

}  // namespace tabloria
