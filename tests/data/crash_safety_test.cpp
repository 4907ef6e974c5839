// A save killed at any moment leaves every data file with either its old or its new content, and
// the program still opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "data/io_obj.h"
#include "data/school_entry.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

std::map<std::string, std::string> ProgramFiles(const Folders& f) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(f.Home)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name[0] != '.') files[name] = testing::ReadFileBytes(e.path());
  }
  return files;
}

// Two versions of a program that differ in every list file.
void MakeVersion(TIOObj& io, int version) {
  const std::string tag = version == 0 ? "A" : "B";
  while (!io.Lessons.items.empty()) io.Lessons.DeleteRecord(io.Lessons.items.back().No);
  for (int i = 0; i < 60; ++i)
    SaveNewLesson(io, tag + std::to_string(i), tag + std::to_string(i), 2);
  io.Option.SchoolName3.set("OKUL " + tag);
  io.Table.GroupMin = version + 5;
}

TEST(CrashSafety, KilledSavesLeaveOldOrNewFiles) {
  testing::TempDir tmp;
  const Folders folders = Folders::Under(tmp.path());
  std::map<std::string, std::string> versions[2];
  for (int v = 0; v < 2; ++v) {
    TIOObj io(folders);
    io.LoadAll();
    MakeVersion(io, v);
    io.SaveAll();
    versions[v] = ProgramFiles(folders);
  }
  std::mt19937 rng(42);
  for (int kill_no = 0; kill_no < 200; ++kill_no) {
    const pid_t pid = fork();
    if (pid == 0) {
      TIOObj io(folders);
      io.LoadAll();
      for (int v = 0;; v ^= 1) {
        MakeVersion(io, v);
        io.SaveAll();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    TIOObj io(folders);
    ASSERT_NO_THROW(io.LoadAll()) << "after kill " << kill_no;
    for (const auto& [name, bytes] : ProgramFiles(folders)) {
      ASSERT_TRUE(bytes == versions[0][name] || bytes == versions[1][name])
          << name << " after kill " << kill_no;
    }
  }
}

}  // namespace
}  // namespace tabloria
