// tabloria-cli as a script would use it: exit statuses, messages, files on disk.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

using testing::RunCli;

// Drives the CLI on a home that does not exist when a test begins; the first command creates it,
// whether that is init or an add. Tests change the home with Run() and read it back through
// Dump(), which parses the JSON of the dump command, or look at the files directly. Two of them
// damage a data file by hand between commands, then compare snapshots of the whole home to show
// that the refusing commands repaired or rewrote nothing. State builds up within a test, so the
// order of its commands matters.
class CliTest : public ::testing::Test {
 protected:
  tabloria::testing::TempDir tmp;
  fs::path home = tmp / "k";

  testing::CliRun Run(const std::vector<std::string>& args) { return RunCli(home, args); }
  nlohmann::json Dump(const std::string& kind) {
    const testing::CliRun r = Run({"dump", "--kind", kind});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
};

TEST_F(CliTest, InitCreatesANewHome) {
  const testing::CliRun r = Run({"init"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The whole of stdout is the new program's folder and a newline, so a script can take the path
  // from it as it stands.
  EXPECT_EQ(r.out, (home / "Tabloria" / "01").string() + "\n");
  // Exact sizes pin the layout on disk: a field added to or dropped from one of these files
  // changes its length and fails here.
  EXPECT_EQ(fs::file_size(home / "Tabloria" / "prog.tbr"), 200u);
  EXPECT_EQ(fs::file_size(home / "Tabloria" / "01" / "option.tbr"), 556u);
  EXPECT_EQ(fs::file_size(home / "Tabloria" / "01" / "table.tbr"), 20568u);
  EXPECT_EQ(fs::file_size(home / "global.prg"), 316u);
  EXPECT_TRUE(fs::is_directory(home / "Tabloria" / "01" / "yedekler"));
  const nlohmann::json progs = Dump("programs");
  ASSERT_EQ(progs.size(), 1u);
  EXPECT_EQ(progs[0]["Name"], "SEÇMELİ DERS PROGRAMI");
  EXPECT_EQ(progs[0]["Current"], 1);
}

// The steps share one home, and several refusals depend on an earlier success. MZK is taken
// because mzk was stored in capitals. Ali Kayacan is refused although the full names differ: the
// short name is the first initial and three letters of the last name, so both teachers come to
// A.KAY. Student 16 has a free number but the name and class of student 15. Exit status 1 means a
// value was refused, 2 that the command was wrongly formed.
TEST_F(CliTest, AddCommandsSaveWhatTheScreensWouldSave) {
  struct Step {
    std::vector<std::string> args;
    int exit_code;
    const char* err_part;
  };
  const Step steps[] = {
      {{"add", "lesson", "müzik", "mzk", "2"}, 0, ""},
      {{"add", "lesson", "çince", "ÇİN", "3"}, 0, ""},
      {{"add", "lesson", "başka", "MZK", "2"}, 1, "Ders olduğundan kaydedilemedi!"},
      {{"add", "lesson", "sıfır", "SF", "0"}, 1, "1-60 arası haftalık saati"},
      {{"add", "class", "9-a", "4"}, 0, ""},
      {{"add", "room", "lab", "l"}, 0, ""},
      {{"add", "teacher", "ayşe nur kaya", "müzik"}, 0, ""},
      {{"add", "teacher", "ali kayacan"}, 1, "Öğretmen olduğundan kaydedilemedi!"},
      {{"add", "student", "15", "can", "9-A"}, 0, ""},
      {{"add", "student", "16", "CAN", "9-A"}, 1, "öğrenci olduğundan kaydedilemedi!"},
      {{"add", "student", "17", "ece", "10-B"}, 1, "Bu adla bir sınıf yok"},
      {{"add", "lesson", "eksik"}, 2, ""},
      {{"add", "nothing"}, 2, ""},
  };
  for (const Step& s : steps) {
    const testing::CliRun r = Run(s.args);
    EXPECT_EQ(r.exit_code, s.exit_code) << s.args[1] << " " << r.err;
    EXPECT_NE(r.err.find(s.err_part), std::string::npos) << r.err;
  }
  // Of the five lesson adds, two were saved. MÜZİK went in first, so ÇİNCE at index 0 shows the
  // sorting, and by the Turkish alphabet: in plain UTF-8 byte order Ç comes after M.
  const nlohmann::json lessons = Dump("lessons");
  ASSERT_EQ(lessons.size(), 2u);
  EXPECT_EQ(lessons[0]["Lesson"], "ÇİNCE");  // sorted: Ç before M
  EXPECT_EQ(lessons[1]["SLesson"], "MZK");
  EXPECT_EQ(Dump("teachers")[0]["SName"], "A.KAY");
  EXPECT_EQ(Dump("students")[0]["Student"], "CAN");
  EXPECT_EQ(Dump("global")["EntryPasswordSet"], false);
}

TEST_F(CliTest, CheckReportsDamageThatInitRefuses) {
  ASSERT_EQ(Run({"add", "lesson", "müzik", "mzk", "2"}).exit_code, 0);
  // A passing check first, so that the complaints below can come only from the bytes patched in.
  testing::CliRun ok = Run({"check"});
  EXPECT_EQ(ok.exit_code, 0) << ok.out;

  const fs::path lesson = home / "Tabloria" / "01" / "lesson.tbr";
  std::string bytes = testing::ReadFileBytes(lesson);
  // Both values lie outside their fields' ranges: 5000 against 0..3600 for SX and 99 against 0..60
  // for Wl. SX is four bytes at offset 96, copied in the machine's own byte order; Wl is the
  // single byte at 94. The only lesson is record 1, hence the record number in the messages.
  const int32_t sx = 5000, wl = 99;
  std::memcpy(bytes.data() + 96, &sx, 4);
  bytes[94] = static_cast<char>(wl);
  testing::WriteFileBytes(lesson, bytes);
  // Taken after the damage, so the last comparison shows that neither check nor init mended the
  // file.
  const std::string before = testing::SnapshotTree(home);

  const testing::CliRun check = Run({"check"});
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.out.find("lesson.tbr: kayıt 1: alan SX: değer 5000, 0..3600 aralığının dışında"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("alan Wl"), std::string::npos) << check.out;

  // On a home that already exists, init opens it and so meets the same damage. The two commands
  // word the place differently: check writes "kayıt 1: alan", init "kayıt 1, alan".
  const testing::CliRun init = Run({"init"});
  EXPECT_EQ(init.exit_code, 1);
  EXPECT_NE(init.err.find("kayıt 1, alan Wl: değer 99, 0..60 aralığının dışında"),
            std::string::npos)
      << init.err;
  EXPECT_EQ(testing::SnapshotTree(home), before);
}

// A list file that is gone, or too short for one record, is what `check` reports, by name; an
// opening (and so `maintenance rebuild`) refuses it and changes nothing.
TEST_F(CliTest, AMissingOrCutListFileIsNamedAndNeverTakenAsEmpty) {
  // The choices make other data depend on the student list, so a rebuild that took the list as
  // empty would have something to lose.
  for (const auto& step : std::vector<std::vector<std::string>>{
           {"add", "class", "9-a", "4"},
           {"add", "lesson", "müzik", "mzk", "2"},
           {"add", "student", "15", "can", "9-A"},
           {"add", "student", "16", "ece", "9-A"},
           {"choose", "15", "MÜZİK"},
           {"choose", "16", "MÜZİK"},
       }) {
    ASSERT_EQ(Run(step).exit_code, 0) << step[0];
  }
  const fs::path student = home / "Tabloria" / "01" / "student.tbr";
  const std::string whole = testing::ReadFileBytes(student);
  struct Case {
    const char* what;
    bool present;
    const char* words;
  };
  for (const Case& c : {Case{"removed", false, "student.tbr: dosya yok"},
                        Case{"100 bytes", true, "student.tbr: dosyada tam bir kayıt yok"}}) {
    // In the second case the file is already gone from the first, and removing a missing file is
    // no error.
    fs::remove(student);
    if (c.present) testing::WriteFileBytes(student, whole.substr(0, 100));
    const std::string before = testing::SnapshotTree(home);
    const testing::CliRun check = Run({"check"});
    EXPECT_EQ(check.exit_code, 1) << c.what;
    // The whole output is compared: one lost list must give one complaint, with no further ones
    // about the choices of students that cannot be read.
    EXPECT_EQ(check.out, std::string(c.words) + "\n1 sorun bulundu\n") << c.what;
    const testing::CliRun rebuild = Run({"maintenance", "rebuild"});
    EXPECT_EQ(rebuild.exit_code, 1) << c.what << ": " << rebuild.out;
    EXPECT_NE(rebuild.err.find("student.tbr"), std::string::npos) << rebuild.err;
    EXPECT_EQ(testing::SnapshotTree(home), before) << c.what;
  }
  // With the original bytes back, the check passes again, so the refused rebuilds left the other
  // lists in step with the students.
  testing::WriteFileBytes(student, whole);
  EXPECT_EQ(Run({"check"}).exit_code, 0);
}

// Emptying the whole program is asked as on the screen: only --yes empties it.
TEST_F(CliTest, MaintenanceEmptyAsksFirst) {
  ASSERT_EQ(Run({"add", "class", "9-a", "4"}).exit_code, 0);
  testing::CliRun r = Run({"maintenance", "empty"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
  // The refusal alone does not prove that nothing was emptied, so the class is counted before
  // --yes is given.
  EXPECT_EQ(Dump("classes").size(), 1u);
  r = Run({"maintenance", "empty", "--yes"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Dump("classes").size(), 0u);
  EXPECT_EQ(Run({"maintenance", "rebuild"}).exit_code, 0);  // asks nothing
}

}  // namespace
}  // namespace tabloria
