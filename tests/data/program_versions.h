// The material of the kill tests: two versions of a program that differ in every data file, the
// data files of a folder, and a child process killed at a random moment.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "data/group_ops.h"
#include "data/io_obj.h"
#include "data/school_entry.h"
#include "support/temp_dir.h"

namespace tabloria::testing {

using FileSet = std::map<std::string, std::string>;

// Replaces the program in memory by version v (0 or 1); the two differ in every file SaveAll
// writes, the catalogue and the machine-wide record included.
inline void MakeVersion(TIOObj& io, int v) {
  const std::string tag = v == 0 ? "A" : "B";
  io.ClearSchool();
  SaveNewClass(io, tag + "SINIF", 2);
  for (int i = 0; i < 60; ++i)
    SaveNewLesson(io, tag + std::to_string(i), tag + std::to_string(i), 2);
  const int room = SaveNewRoom(io, tag + "ODA", tag + "O").no;
  SaveNewTeacher(io, tag + "HOCA", "FİZİK");
  SaveNewStudent(io, std::to_string(10 + v), tag + "ÖĞRENCİ", tag + "SINIF");
  io.Groups.Find(AddGroup(io, io.Lessons.items.front().No))->Room = v == 1 ? room : 0;
  io.Option.SchoolName3.set("OKUL " + tag);
  io.Table.GroupMin = v + 5;
  io.Progs.items.front().Name.set("PROGRAM " + tag);
  io.Global.SignedIn = v;
  io.Published.Set(PersonKind::Students, io.Students.items.front().No, {{v + 1, 1, 1, 0, 0}});
}

// Every visible file below root, keyed by its path relative to root.
inline FileSet DataFiles(const std::filesystem::path& root) {
  FileSet files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name[0] != '.') {
      files[e.path().lexically_relative(root).generic_string()] = ReadFileBytes(e.path());
    }
  }
  return files;
}

// Hidden files and folders below root: what interrupted saves and restores leave behind.
inline std::vector<std::string> HiddenEntries(const std::filesystem::path& root) {
  std::vector<std::string> hidden;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().string());
  }
  return hidden;
}

// The version (0 or 1) that every file of files belongs to; -1 for a mix or a stranger.
inline int GenerationOf(const FileSet& files, const FileSet (&versions)[2]) {
  for (int v = 0; v < 2; ++v) {
    if (files == versions[v]) return v;
  }
  return -1;
}

// Runs body in a child process and kills it after between min_us and max_us microseconds.
inline void KillAtRandom(std::mt19937& rng, int min_us, int max_us,
                         const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::microseconds(min_us + rng() % (max_us - min_us)));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// The file's identity: a replaced file has a new inode, a missing one none.
inline ino_t InodeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs body in a child process and kills it the moment watched is replaced or removed (at the
// latest after five seconds): the moment between two replacements of one save.
inline void KillWhenReplaced(const std::filesystem::path& watched,
                             const std::function<void()>& body) {
  const ino_t before = InodeOf(watched);
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (InodeOf(watched) == before && std::chrono::steady_clock::now() < end) {
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace tabloria::testing
