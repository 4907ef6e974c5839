// Printing to a PDF page by page through the hooks: the counter follows the pages, and a stop
// request leaves the former file (or none), never a half one.
#include <gtest/gtest.h>

#include "output/print_jobs.h"
#include "print_school.h"
#include "print_test_support.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

class PrintStop : public ::testing::Test {
 protected:
  PrintStop() : io(Folders::Under("/nonexistent")), school(io) {
    EnsureGui();
    hooks.pump = [this] {
      ++pumps;
      if (pumps == stop_at_pump) stop = true;
    };
    hooks.show_counter = [this](int n) { shown.push_back(n); };
    hooks.stop = &stop;
  }

  // Six pages: the two students three times over.
  PrintOutcome Print() {
    PrintRequest r;
    for (int i = 0; i < 3; ++i)
      r.people.insert(r.people.end(), school.students.begin(), school.students.end());
    r.pdf_file = QString::fromStdString(pdf.string());
    return PrintProgrammes(io, r, hooks);
  }

  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
  }

  TempDir dir;
  fs::path pdf = dir / "programlar.pdf";
  TIOObj io;
  PrintSchool school;
  WorkbookHooks hooks;
  bool stop = false;
  int pumps = 0;
  int stop_at_pump = 0;  // 0: never
  std::vector<int> shown;
};

TEST_F(PrintStop, EveryPageIsPumpedAndCountedAndTheFileReplacesTheFormerWhole) {
  WriteFileBytes(pdf, "former");
  const PrintOutcome out = Print();
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_FALSE(out.stopped);
  EXPECT_EQ(out.printed, 6);
  EXPECT_EQ(pumps, 6);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(PdfPages(pdf), 6);
  EXPECT_EQ(FilesInDir(), 1u);  // nothing left beside it
}

TEST_F(PrintStop, AStopBeforeAnyOrAfterSomePagesLeavesTheFormerFileOrNone) {
  struct Case {
    const char* name;
    bool former;
    int stop_at_pump;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"stopped at once, former file", true, 1, {}},
      {"stopped after four pages, former file", true, 5, {1, 2, 3, 4}},
      {"stopped after two pages, no file before", false, 3, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(pdf);
    if (c.former) WriteFileBytes(pdf, "former");
    pumps = 0;
    stop = false;
    stop_at_pump = c.stop_at_pump;
    shown.clear();
    const PrintOutcome out = Print();
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.printed, 0);  // no page was kept
    EXPECT_TRUE(out.message.empty()) << out.message;
    EXPECT_EQ(pumps, c.stop_at_pump);  // no page after the stop
    EXPECT_EQ(shown, c.shown);
    if (c.former) {
      EXPECT_EQ(ReadFileBytes(pdf), "former");
      EXPECT_EQ(FilesInDir(), 1u);
    } else {
      EXPECT_EQ(FilesInDir(), 0u);
    }
  }
}

}  // namespace
}  // namespace tabloria::testing
