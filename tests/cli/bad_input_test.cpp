// Bad input to tabloria-cli, one row each: the refusal's message, exit status 1, and a home whose
// every data file is byte for byte what it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::CliRun;
using testing::RunCli;

// Builds a small home through the CLI's own commands and lays traps beside it in the same
// temporary folder: a FIFO, a symbolic and a hard link to data files, and a link that leads
// nowhere. The tests then aim commands at these and compare Digest() from before and after, so a
// refusal that still wrote something shows up. Digest() covers the home alone, so what became of
// the traps is checked separately. Two further tests mark where refusing ends: a link to an
// ordinary file is followed, and a deletion goes through once it is confirmed.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class comes before the student, because a student is refused when no class has the given
    // name. It is typed as 9-a and then found as 9-A. A failed assertion here also keeps the test
    // body from running on a half-built home.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"init"},
                                               {"add", "class", "9-a", "6"},
                                               {"add", "lesson", "müzik", "mzk", "2"},
                                               {"add", "student", "15", "can", "9-A"}}) {
      ASSERT_EQ(RunCli(home, args).exit_code, 0);
    }
    // Opening a FIFO blocks until something opens its other end, so a command that opened it
    // before looking at its type would hang instead of failing.
    ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);
    // The link's name has a harmless folder and extension; that it reaches a data file shows only
    // once the link is resolved.
    fs::create_symlink(program / "student.tbr", tmp / "link.xlsx");
    fs::create_symlink(tmp / "nowhere.zip", tmp / "dangling.zip");
    // A hard link has no target path to resolve: it is the same inode as lesson.tbr under another
    // name, so comparing paths cannot find it out.
    fs::create_hard_link(program / "lesson.tbr", tmp / "hard.xlsx");
  }
  // The data of the home; the lock file holds no data.
  std::string Digest() const {
    return testing::SnapshotTree(home / "Tabloria") + testing::ReadFileBytes(home / "global.prg");
  }

  // Members are initialised in the order of declaration, and each path is built from the one above
  // it, so this order must stay.
  tabloria::testing::TempDir tmp;
  fs::path home = tmp / "k";
  fs::path program = home / "Tabloria" / "01";
};

// All rows run against one home. That works because each refusal must leave the data unchanged, so
// a row finds what the row before it found.
TEST_F(BadInputTest, EachBadInputIsRefusedAndTheHomeStaysAsItWas) {
  const std::string fifo = (tmp / "fifo").string();
  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  // The teacher's name holds U+009B, the single-character form of ESC [, as the bytes C2 9B. Its
  // literal is split because a hex escape takes as many hex digits as follow: unsplit, \x9b would
  // swallow the 31. The 21 sevens are one digit over the limit of 20, while 0, 000 and -5 are
  // short enough but still get the same message. The path with ".." in it reaches table.tbr by a
  // detour, so comparing the text of paths would miss it.
  const Row rows[] = {
      // First: a backup's save gives lesson.tbr a new inode, after which the link is just a file.
      {{"export-xlsx", (tmp / "hard.xlsx").string()}, "programın kendi veri dosyalarından"},
      // Names and numbers.
      {{"add", "student", "16", "AL\x1b[2Jİ", "9-A"}, "denetim karakteri"},
      {{"add", "student", "16\x07", "ALİ", "9-A"}, "denetim karakteri"},
      {{"add", "lesson", "RE\nSİM", "RSM", "2"}, "denetim karakteri"},
      {{"add", "teacher",
        "AYŞE \xc2\x9b"
        "31m"},
       "denetim karakteri"},
      {{"add", "student", "0", "ALİ", "9-A"}, "en çok 20 haneli"},
      {{"add", "student", "000", "ALİ", "9-A"}, "en çok 20 haneli"},
      {{"add", "student", "-5", "ALİ", "9-A"}, "en çok 20 haneli"},
      {{"add", "student", std::string(21, '7'), "ALİ", "9-A"}, "en çok 20 haneli"},
      {{"print", "--students", "--only", "999999", "--pdf", (tmp / "p.pdf").string()},
       "999999. satır listede yok"},
      {{"class-workbook", "set", "9-A", (tmp / "Журнал.xlsx").string()},
       "veri dosyasının saklayamadığı bir karakter"},
      // Targets and sources.
      {{"backup", fifo}, "düz bir dosya değil"},
      {{"restore", fifo}, "düz bir dosya değil"},
      {{"export-xlsx", fifo}, "düz bir dosya değil"},
      {{"print", "--students", "--pdf", fifo}, "düz bir dosya değil"},
      {{"backup", "/dev/null"}, "düz bir dosya değil"},
      {{"backup", tmp.path().string()}, "bu bir klasör"},
      {{"backup", (program / "student.tbr").string()}, "programın kendi veri dosyalarından"},
      {{"backup", (program / "new.tbr").string()}, "programın kendi veri dosyalarından"},
      {{"export-xlsx", (home / "global.prg").string()}, "programın kendi veri dosyalarından"},
      {{"attendance", (home / "Tabloria" / "prog.tbr").string()},
       "programın kendi veri dosyalarından"},
      {{"choice-sheet", (program / ".." / "01" / "table.tbr").string()},
       "programın kendi veri dosyalarından"},
      {{"incomplete-list", (tmp / "link.xlsx").string()}, "programın kendi veri dosyalarından"},
      {{"print", "--students", "--pdf", (program / "option.tbr").string()},
       "programın kendi veri dosyalarından"},
      {{"backup", (tmp / "dangling.zip").string()}, "var olmayan bir şeyi gösteren"},
  };
  // The word struct is needed inside the lambda, since the function stat hides the type of the
  // same name.
  const auto inode = [&] {
    struct stat st {};
    stat((program / "lesson.tbr").c_str(), &st);
    return st.st_ino;
  };
  for (const Row& row : rows) {
    const std::string before = Digest();
    const ino_t saved = inode();  // a save replaces the file, also with the same bytes
    const CliRun r = RunCli(home, row.args);
    // Each row needs at least two arguments, since the label reads args[1].
    const std::string what = row.args[0] + " " + row.args[1];
    EXPECT_EQ(r.exit_code, 1) << what << ": " << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << what << ": " << r.err;
    EXPECT_EQ(r.err.find("longer than 250"), std::string::npos) << what;
    // Compared inside EXPECT_TRUE so that a failure prints the row's label and not the raw bytes
    // of both digests.
    EXPECT_TRUE(Digest() == before) << what;
    // Equal bytes do not prove that nothing was saved, but a changed inode gives a rewrite away.
    // The refusal of a bad target must therefore come before the save that a backup starts with.
    if (row.args[0] == "backup") {
      EXPECT_EQ(inode(), saved) << what << ": saved before refusing";
    }
  }
  // These lie outside the home, where Digest() does not look. The FIFO and the link must not have
  // been replaced by ordinary files, and neither the PDF nor the dangling link's target may have
  // been created.
  struct stat st {};
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(fs::is_symlink(tmp / "link.xlsx"));
  EXPECT_FALSE(fs::exists(tmp / "p.pdf"));
  EXPECT_FALSE(fs::exists(tmp / "nowhere.zip"));
}

// Writing a temporary file and renaming it over the given path would turn alias.zip into an
// ordinary file and leave real.zip old. The link must survive and its target must change.
TEST_F(BadInputTest, ASymbolicLinkToAnOrdinaryFileIsWrittenThrough) {
  testing::WriteFileBytes(tmp / "real.zip", "old");
  fs::create_symlink(tmp / "real.zip", tmp / "alias.zip");
  const CliRun r = RunCli(home, {"backup", (tmp / "alias.zip").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(tmp / "alias.zip"));
  // The old content is 3 bytes long and even an empty zip archive takes 22, so a larger size means
  // the backup reached the target.
  EXPECT_GT(fs::file_size(tmp / "real.zip"), 3u);
}

TEST_F(BadInputTest, ADeclinedQuestionFailsNamingYesAndYesMayFollowTheCommand) {
  ASSERT_EQ(RunCli(home, {"programs", "add", "2025-2026", "İKİNCİ"}).exit_code, 0);
  const std::string before = Digest();
  // The question goes to stdout and the failure to stderr, so each is looked for in its own
  // stream.
  CliRun r = RunCli(home, {"programs", "delete", "2"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Bu kayıt silinecek !"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
  EXPECT_TRUE(Digest() == before);

  r = RunCli(home, {"programs", "delete", "2", "--yes"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  r = RunCli(home, {"programs", "list"});
  EXPECT_EQ(r.out.find("İKİNCİ"), std::string::npos) << r.out;
  r = RunCli(home, {"programs", "add", "2026-2027", "ÜÇÜNCÜ"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The add prints the new program's number on its first line. It is read from there and not
  // assumed, since number 2 has just been freed.
  const std::string no = r.out.substr(0, r.out.find('\n'));
  r = RunCli(home, {"--yes", "programs", "delete", no});
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace tabloria
