// One writer per base folder: concurrent tabloria-cli runs never lose a change they reported,
// and a run that cannot get the folder says so and fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <nlohmann/json.hpp>
#include <thread>

#include "common/base_folder_lock.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::CliRun;
using testing::RunCli;

// Each test starts from its own home with one class and no students, so Students() counts exactly
// what that test's runs added.
class OneWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCli(home, {"init"}).exit_code, 0);
    // The class goes in as 9-a while the tests add students to 9-A, so they rely on the CLI
    // treating both as the same class.
    ASSERT_EQ(RunCli(home, {"add", "class", "9-a", "6"}).exit_code, 0);
  }
  int Students() {
    const CliRun r = RunCli(home, {"dump", "--kind", "students"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return static_cast<int>(nlohmann::json::parse(r.out).size());
  }

  tabloria::testing::TempDir tmp;
  fs::path home = tmp / "k";
};

TEST_F(OneWriterTest, TwoLoopsOfAddStudentLoseNothingTheyReported) {
  constexpr int kEach = 100;
  // Each thread writes only to its own slot, and the slots are read after both joins, so no lock
  // is needed here.
  int succeeded[2] = {0, 0};
  std::string failures[2];
  auto loop = [&](int who) {
    for (int i = 0; i < kEach; ++i) {
      // Thread 0 uses 1000 to 1099 and thread 1 uses 2000 to 2099, so no student number repeats
      // and a refusal can only be about the lock.
      const std::string number = std::to_string(1000 * (who + 1) + i);
      const CliRun r = RunCli(home, {"add", "student", number, "ÖĞRENCİ " + number, "9-A"});
      if (r.exit_code == 0) {
        ++succeeded[who];
      } else {
        // A refused run is a reported failure, never a silent one.
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("başka bir Tabloria işlemi"), std::string::npos) << r.err;
        failures[who] += r.err;
      }
    }
  };
  std::thread first(loop, 0), second(loop, 1);
  first.join();
  second.join();
  // A run that overwrote the other's change would leave fewer students than the runs that reported
  // success.
  EXPECT_EQ(Students(), succeeded[0] + succeeded[1]) << failures[0] << failures[1];
  // Without this, two loops that were refused every time would pass with 0 equal to 0.
  EXPECT_GT(succeeded[0] + succeeded[1], 0);
  const CliRun check = RunCli(home, {"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out;
}

TEST_F(OneWriterTest, ARunWaitsForTheHolderAndThenRefusesNamingIt) {
  const std::string before = testing::SnapshotTree(home / "Tabloria");
  {
    BaseFolderLock desktop;
    ASSERT_TRUE(desktop.Acquire(home, "tabloria"));
    const auto start = std::chrono::steady_clock::now();
    const CliRun r = RunCli(home, {"add", "student", "15", "CAN", "9-A"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("(tabloria)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Hiçbir şey değiştirilmedi"), std::string::npos) << r.err;
    // It waited before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kBaseLockWait);
    // Even a command that only reads fails while a writer holds the folder.
    EXPECT_EQ(RunCli(home, {"check"}).exit_code, 1);
  }
  // The block has ended and released the lock, and the snapshot from before it must still match.
  EXPECT_EQ(testing::SnapshotTree(home / "Tabloria"), before);
  // The holder let go: the next run writes.
  EXPECT_EQ(RunCli(home, {"add", "student", "15", "CAN", "9-A"}).exit_code, 0);
  EXPECT_EQ(Students(), 1);
}

TEST(BaseFolderLockTest, HoldersExcludeEachOtherAndALostHolderFreesTheLock) {
  tabloria::testing::TempDir tmp;
  BaseFolderLock a;
  ASSERT_TRUE(a.Acquire(tmp.path(), "tabloria-cli", std::chrono::milliseconds(0)));
  {
    BaseFolderLock b;
    EXPECT_FALSE(b.Acquire(tmp.path(), "tabloria", std::chrono::milliseconds(200)));
    EXPECT_EQ(b.Holder(), "tabloria-cli");
    EXPECT_FALSE(b.HeldByDesktop());
  }
  // A process that ends, however it ends, lets go: a child takes the lock and is killed.
  BaseFolderLock c;
  // The child locks a second folder because a still holds the first one.
  tabloria::testing::TempDir other;
  const pid_t child = fork();
  if (child == 0) {
    BaseFolderLock held;
    // The child sleeps with the lock held until it is killed. If it cannot lock, _exit ends it
    // without running the destructors of the copied TempDir objects, which belong to the parent.
    if (held.Acquire(other.path(), "tabloria")) pause();
    _exit(1);
  }
  // Polls for up to 100 times 20 ms, about 2 s, until the lock file has content, the sign that the
  // child got the lock.
  for (int i = 0; i < 100 && testing::ReadFileBytes(BaseFolderLock::PathIn(other.path())).empty();
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(c.Acquire(other.path(), "tabloria-cli", std::chrono::milliseconds(0)));
  EXPECT_TRUE(c.HeldByDesktop());
  kill(child, SIGKILL);
  // kill only sends the signal; waiting makes sure the child is gone before the lock is tried
  // again.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(c.Acquire(other.path(), "tabloria-cli", std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace tabloria
