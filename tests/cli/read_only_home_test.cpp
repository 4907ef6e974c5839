// A base folder that cannot be written (a read-only mount, an archive copy) can still be read:
// checks, dumps, listings and workbooks written elsewhere work without writing a byte there, and
// every writing command refuses in one Turkish sentence before it changes anything.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/base_folder_lock.h"
#include "support/cli_runner.h"
#include "support/english_words.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::RunCliOnReadOnlyHome;

constexpr const char* kRefusal = "verilerin klasörüne yazılamıyor";

// One filled home is built for the whole suite, as the tests only read it or are refused. Each
// test takes a snapshot of it in SetUp and compares in TearDown, so a stray write is pinned on the
// test that made it.
class ReadOnlyHomeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(RunCli(Home(), {"demo"}).exit_code, 0);
    ASSERT_EQ(RunCli(Home(), {"otomat"}).exit_code, 0);
  }
  static void TearDownTestSuite() { delete shared_; }
  static fs::path Home() {
    // Created on the first call, which comes from SetUpTestSuite, and freed in TearDownTestSuite.
    if (shared_ == nullptr) shared_ = new testing::TempDir;
    return *shared_ / "k";
  }

  // Runs on the read-only home; skips the test where this machine cannot make one.
  CliRun ReadOnly(const std::vector<std::string>& args) {
    std::optional<CliRun> r = RunCliOnReadOnlyHome(Home(), args);
    // The skip itself happens in SetUp, which tries a harmless run first; this fallback only
    // spares callers the optional.
    if (!r) return CliRun{};
    return *r;
  }
  void SetUp() override {
    if (!RunCliOnReadOnlyHome(Home(), {"--version"})) {
      GTEST_SKIP() << "this machine allows neither a private read-only mount nor permission bits";
    }
    before_ = testing::SnapshotTree(Home());
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, when before_ is still empty and the comparison
    // would fail for no reason.
    if (!IsSkipped()) {
      EXPECT_EQ(testing::SnapshotTree(Home()), before_) << "the home changed";
    }
  }

  // Lies outside the read-only home and is new for each test, so output files can be written here.
  testing::TempDir out_;
  std::string before_;

 private:
  static testing::TempDir* shared_;
};

testing::TempDir* ReadOnlyHomeTest::shared_ = nullptr;

TEST_F(ReadOnlyHomeTest, ReadingCommandsWorkAndShowWhatAWritableHomeShows) {
  for (const std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"dump"}, {"programs", "list"}, {"settings", "show"}, {"dump", "--kind", "groups"}}) {
    // The writable run on the same home is the reference: the read-only output must equal it
    // exactly.
    const CliRun writable = RunCli(Home(), args);
    const CliRun read_only = ReadOnly(args);
    EXPECT_EQ(read_only.exit_code, 0) << args[0] << ": " << read_only.err;
    EXPECT_EQ(read_only.out, writable.out) << args[0];
  }
  const CliRun check = ReadOnly({"check"});
  EXPECT_EQ(check.exit_code, 0) << check.err;
  EXPECT_NE(check.out.find("sorun bulunmadı"), std::string::npos) << check.out;
}

TEST_F(ReadOnlyHomeTest, WorkbooksAreWrittenElsewhere) {
  for (const char* command : {"export-xlsx", "attendance", "choice-sheet", "incomplete-list"}) {
    const fs::path book = out_ / (std::string(command) + ".xlsx");
    const CliRun r = ReadOnly({command, book.string()});
    EXPECT_EQ(r.exit_code, 0) << command << ": " << r.err;
    // file_size throws when the workbook is missing, so this also catches a command that reports
    // success without writing.
    EXPECT_GT(fs::file_size(book), 0u) << command;
  }
}

TEST_F(ReadOnlyHomeTest, WritingCommandsRefuseInTurkishAndChangeNothing) {
  // Both targets are in the writable out_ folder, so the refusals of print and backup must come
  // from the home, not from the target.
  const std::string pdf = (out_ / "liste.pdf").string();
  const std::string zip = (out_ / "yedek.zip").string();
  for (const std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"otomat"},
                                             {"add", "student", "9999", "YENİ ÖĞRENCİ", "9-A"},
                                             {"settings", "set", "SchoolName1", "OKUL"},
                                             {"print", "--students", "--pdf", pdf},
                                             {"backup", zip},
                                             {"init"}}) {
    const CliRun r = ReadOnly(args);
    EXPECT_EQ(r.exit_code, 1) << args[0] << ": " << r.out << r.err;
    EXPECT_NE(r.err.find(kRefusal), std::string::npos) << args[0] << ": " << r.err;
    // An empty result means that no English word was found.
    EXPECT_EQ(testing::EnglishWordIn(r.err), "") << r.err;
  }
  // The refusal has to come before the output file is created; not even an empty one may remain.
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_FALSE(fs::exists(zip));
}

// Readers share the folder with each other, never with the one writer.
TEST(BaseFolderLockTest, ReadersShareAndExcludeTheWriter) {
  testing::TempDir tmp;
  const fs::path& home = tmp.path();
  // All three objects live in one process, so the lock must tell holders apart by object and not
  // by process.
  BaseFolderLock first, second, writer;
  ASSERT_TRUE(first.AcquireShared(home, std::chrono::milliseconds(0)));
  EXPECT_TRUE(second.AcquireShared(home, std::chrono::milliseconds(0)));
  // Both readers still hold the folder, so the writer gives up after its 100 ms.
  EXPECT_FALSE(writer.Acquire(home, "tabloria", std::chrono::milliseconds(100)));
  {
    BaseFolderLock w;
    // The opposite case, a reader against a writer, needs a folder of its own because first and
    // second still hold the other one.
    testing::TempDir other_tmp;
    const fs::path& other = other_tmp.path();
    ASSERT_TRUE(w.Acquire(other, "tabloria", std::chrono::milliseconds(0)));
    BaseFolderLock reader;
    EXPECT_FALSE(reader.AcquireShared(other, std::chrono::milliseconds(100)));
    EXPECT_EQ(reader.Holder(), "tabloria");
  }
}

}  // namespace
}  // namespace tabloria
