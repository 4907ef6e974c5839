/*
 * Writes logs into temporary folders and reads the files back to check line layout, encoding,
 * folder choice, permissions, retirement at the size limit and error reports. ReadLogLines turns a
 * file into UTF-8 lines, and TextOf cuts out the last field for comparison. Tests that create a
 * TMyLogManager do so in an inner block, so the files are read after the writer has ended. The
 * last test goes through StartLogger, Log and StopLogger instead.
 */
#include "common/logger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>
#include <thread>
#include <vector>

#include "common/log.h"
#include "common/platform_log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

// UTF-16LE bytes to UTF-8 lines, each without its CR LF; fails on a byte-order mark.
std::vector<std::string> ReadLogLines(const fs::path& file) {
  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(bytes.size() % 2, 0u);
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first: 1E 01 gives 0x011E, the letter Ğ. The casts to unsigned char keep
    // bytes from 0x80 up from being sign-extended and spoiling the high half.
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  EXPECT_TRUE(units.empty() || units[0] != 0xFEFF) << "byte-order mark in " << file;
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    // Only CR and LF together end a line; a single one stays in the text, where a comparison will
    // show it.
    if (u == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') {
      lines.push_back(cur);
      cur.clear();
      ++i;
    } else if (u < 0x80) {
      cur += static_cast<char>(u);
    } else if (u < 0x800) {
      // Two-byte UTF-8: for Ğ, 0x11E shifted by 6 is 4, giving C4, and the low six bits 0x1E give
      // 9E.
      cur += static_cast<char>(0xC0 | (u >> 6));
      cur += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      cur += static_cast<char>(0xE0 | (u >> 12));
      cur += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      cur += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  // Text left over here was never closed by CR LF.
  EXPECT_TRUE(cur.empty()) << "last line without CR LF";
  return lines;
}

// Last field before the final ';' of a log line: the text.
std::string TextOf(const std::string& line) {
  // end is the index of the closing semicolon. In "a;b;text;" it is 8, the search back from 7
  // finds index 3, and the four characters between them are returned. A text with a semicolon of
  // its own would lose its front part.
  const size_t end = line.size() - 1;
  return line.substr(line.rfind(';', end - 1) + 1, end - line.rfind(';', end - 1) - 1);
}

class LoggerTest : public ::testing::Test {
 protected:
  // The limit can be lowered so that a few short lines are enough to retire a file.
  LoggerSettings Settings(uint64_t max_bytes = kLogFileMaxBytes) {
    return LoggerSettings{"Tabloria", "1.0.3.12", tmp.path(), tmp.path(), max_bytes};
  }
  TempDir tmp;
};

TEST(LogLineTest, FieldsAndLineBreaksInTheText) {
  // Single digits show the padding: 42 ms is written as 042 and thread 0x1a2b as 00001A2B. In the
  // text each CR and each LF becomes its own space, so a CR LF pair leaves two.
  const LogTime t{2025, 3, 4, 9, 5, 7, 42};
  EXPECT_EQ(FormatLogLine("Tabloria", "1.0.3.12", 0x1a2b, t, "TMainForm.Click", "Tamam"),
            "Tabloria V1.0.3.12;00001A2B;04.03.2025 09:05:07.042;TMainForm.Click;Tamam;");
  // CR and LF of the text become spaces; the source is written as it is.
  EXPECT_EQ(FormatLogLine("T", "1", 0xDEADBEEF, t, "a\r\nb", "x\r\ny\nz\r"),
            "T V1;DEADBEEF;04.03.2025 09:05:07.042;a\r\nb;x  y z ;");
  EXPECT_EQ(RotatedLogName({2025, 3, 14, 14, 15, 9, 0}, "Tabloria.txt"),
            "250314_141509_Tabloria.txt");
}

// The folder is dropped and ".exe" is removed wherever it stands, not just at the end, so "b.exes"
// becomes "bs". Upper case does not match.
TEST(LogLineTest, SoftwareNameDropsEveryLowerCaseExe) {
  struct Case {
    const char* exe;
    const char* name;
  } cases[] = {{"/opt/x/Tabloria.exe", "Tabloria"},
               {"TABLORIA.EXE", "TABLORIA.EXE"},
               {"tabloria", "tabloria"},
               {"a.exe.exe", "a"},
               {"b.exes", "bs"}};
  for (const Case& c : cases) EXPECT_EQ(SoftwareNameOf(c.exe), c.name) << c.exe;
}

TEST_F(LoggerTest, LogFolderIsTheProgramsOwnElseTheUsersDataFolderElseHome) {
  ScopedEnv xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
  const fs::path user = tmp / "xdg" / "Tabloria";
  WriteFileBytes(tmp / "plain-file", "");
  struct Case {
    fs::path executable;
    fs::path folder;
  } cases[] = {
      {tmp / "own" / "tabloria", tmp / "own"},
      {tmp / "missing" / "tabloria", user},
      {tmp / "plain-file" / "tabloria", user},  // a file where the folder should be
      {"/usr/bin/tabloria", user},              // installed: never written, even by root
  };
  // Only "own" is created; "missing" stays absent, so its row has to fall back to the user's
  // folder.
  fs::create_directory(tmp / "own");
  for (const Case& c : cases) {
    EXPECT_EQ(LogFolderFor(c.executable, tmp / "k"), c.folder) << c.executable;
    // Nothing in the test creates xdg/Tabloria, so LogFolderFor has to make it.
    EXPECT_TRUE(fs::is_directory(c.folder));
    EXPECT_TRUE(fs::is_empty(c.folder)) << "the write probe is left in " << c.folder;
  }
  // With neither variable to name a place, the second argument is the last resort.
  ScopedEnv no_xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv no_home("HOME", nullptr);
  EXPECT_EQ(LogFolderFor(tmp / "missing" / "tabloria", tmp / "k"), tmp / "k");
}

TEST_F(LoggerTest, ReadOnlyProgramFolderLogsIntoTheUsersDataFolder) {
  ScopedEnv xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
  const fs::path bin = tmp / "bin";
  fs::create_directory(bin);
  fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
  // Finds out by trying whether the permission bits stop this user: the file appears only if they
  // do not.
  WriteFileBytes(bin / "probe", "");
  const bool root_writes_anyway = fs::exists(bin / "probe");
  // Write permission comes back before a possible skip, so that the temporary folder can be
  // cleaned up.
  fs::permissions(bin, fs::perms::owner_all);
  if (root_writes_anyway) GTEST_SKIP() << "permission bits do not stop this user (root)";
  fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path folder = LogFolderFor(bin / "tabloria", tmp / "k");
  // Restored before the first check for the same reason, whatever the outcome.
  fs::permissions(bin, fs::perms::owner_all);
  EXPECT_EQ(folder, tmp / "xdg" / "Tabloria");
  {
    LoggerSettings s = Settings();
    s.log_folder = folder;
    TMyLogManager logger(s);
    logger.WriteToLogFile("T.src", "satir");
  }
  EXPECT_EQ(ReadLogLines(folder / "Tabloria.txt").size(), 1u);
}

TEST_F(LoggerTest, LinesAreUtf16WithoutMarkInCallOrderPerThread) {
  {
    TMyLogManager m(Settings());
    m.WriteToLogFile("TStudentForm.Kaydet", "ÖĞRENCİ ŞÜÇ 0");
    std::thread other([&] {
      for (int i = 0; i < 50; ++i) m.WriteToLogFile("other", "o" + std::to_string(i));
    });
    // The main thread adds m1 to m49 and the other o0 to o49, which makes 1 + 49 + 50 = 100 lines.
    for (int i = 1; i < 50; ++i) m.WriteToLogFile("main", "m" + std::to_string(i));
    other.join();
  }
  const std::vector<std::string> lines = ReadLogLines(tmp / "Tabloria.txt");
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_TRUE(lines[0].starts_with("Tabloria V1.0.3.12;"));
  EXPECT_TRUE(lines[0].ends_with(";TStudentForm.Kaydet;ÖĞRENCİ ŞÜÇ 0;"));
  char id[16];
  std::snprintf(id, sizeof id, ";%.8X;", platform::CurrentThreadId());
  EXPECT_NE(lines[0].find(id), std::string::npos);
  const std::regex shape(
      R"(Tabloria V1\.0\.3\.12;[0-9A-F]{8};\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.\d{3};.*;.*;)");
  // The two threads may mix in any order, but each one's numbers must rise by one without gaps.
  // After m49 and o49 both counters stand at 50.
  int next_main = 1, next_other = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], shape)) << lines[i];
    const std::string text = TextOf(lines[i]);
    if (text[0] == 'm') {
      EXPECT_EQ(text, "m" + std::to_string(next_main++));
    } else {
      EXPECT_EQ(text, "o" + std::to_string(next_other++));
    }
  }
  EXPECT_EQ(next_main, 50);
  EXPECT_EQ(next_other, 50);
}

// A log names students: it is its owner's alone under the usual umask, also a file an earlier
// version left readable by all, and so is a retired one.
TEST_F(LoggerTest, LogFilesAreReadableByTheirOwnerOnly) {
  // The umask belongs to the whole process, so it is set to a known value and put back afterwards.
  // Under 022 a file created with the common mode 0666 would become 0644 and fail the check.
  const mode_t old_umask = ::umask(022);
  WriteFileBytes(tmp / "Tabloria.txt", "");
  fs::permissions(tmp / "Tabloria.txt", fs::perms(0644), fs::perm_options::replace);
  {
    // Each line is 69 characters, or 138 bytes in UTF-16. Two lines make 276, past the limit of
    // 200, so five lines retire files along the way.
    TMyLogManager m(Settings(200));
    for (int i = 0; i < 5; ++i) m.WriteToLogFile("main", "ÖĞRENCİ " + std::to_string(i));
  }
  ::umask(old_umask);
  int files = 0;
  for (const auto& e : fs::directory_iterator(tmp.path())) {
    ++files;
    EXPECT_EQ(fs::status(e.path()).permissions() & fs::perms::all, fs::perms(0600)) << e.path();
  }
  EXPECT_GE(files, 2);  // the log and at least one retired file
}

// The write that reaches the limit is the last line of the retired file; the next line starts a
// new file under the log file's name; no line is lost or repeated.
TEST_F(LoggerTest, FileIsRetiredUnderADatedNameAtTheSizeLimit) {
  constexpr uint64_t kLimit = 1000;
  {
    TMyLogManager m(Settings(kLimit));
    for (int i = 0; i < 40; ++i) m.WriteToLogFile("s", "line " + std::to_string(i));
  }
  std::vector<fs::path> retired;
  // The optional number in the middle allows for several files retired within the same second.
  const std::regex dated(R"(\d{6}_\d{6}_(\d+_)?Tabloria\.txt)");
  for (const auto& e : fs::directory_iterator(tmp.path())) {
    if (std::regex_match(e.path().filename().string(), dated)) retired.push_back(e.path());
  }
  ASSERT_GE(retired.size(), 2u);
  std::sort(retired.begin(), retired.end(), [](const fs::path& a, const fs::path& b) {
    return ReadLogLines(a).front() < ReadLogLines(b).front();  // same second: order by first line
  });
  std::vector<std::string> all;
  for (const fs::path& p : retired) {
    const uint64_t size = fs::file_size(p);
    const std::vector<std::string> lines = ReadLogLines(p);
    // ReadLogLines strips CR LF, so two characters are added back before doubling.
    const uint64_t last = 2 * (lines.back().size() + 2);  // ASCII lines: 2 bytes per character
    EXPECT_GE(size, kLimit) << p;
    // Without its last line the file was still under the limit, so that line alone crossed it.
    EXPECT_LT(size - last, kLimit) << p << " went on past the limit";
    for (const std::string& l : lines) all.push_back(TextOf(l));
  }
  const std::vector<std::string> current = ReadLogLines(tmp / "Tabloria.txt");
  EXPECT_LT(fs::file_size(tmp / "Tabloria.txt"), kLimit);
  for (const std::string& l : current) all.push_back(TextOf(l));
  std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
  });
  ASSERT_EQ(all.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(all[i], "line " + std::to_string(i));
}

TEST_F(LoggerTest, UnopenableFileIsReportedInTheWriterErrorFile) {
  fs::create_directory(tmp / "Tabloria.txt");  // a folder where the log file should be
  {
    TMyLogManager m(Settings());
    m.WriteToLogFile("s", "lost");
  }
  const std::string errors = ReadFileBytes(tmp / "ErrorLogWriter.txt");
  EXPECT_NE(errors.find("; Source:CreateLogFileHandle; FileName:" +
                        (tmp / "Tabloria.txt").string() + "; Error:"),
            std::string::npos)
      << errors;
  // The failed write is reported as well as the failed open.
  EXPECT_NE(errors.find("Source:FileWrite;"), std::string::npos) << errors;
  EXPECT_TRUE(errors.ends_with(";\r\n"));
}

TEST_F(LoggerTest, StartAndStopBlocksFrameTheRunAndLogIsSilentOutsideIt) {
  // No logger is running yet, so this line must vanish without an error.
  Log("TMainForm", "Before", "dropped");
  StartLogger(Settings());
  Log("TMainForm", "FormActivate", "açıldı");
  StopLogger();
  Log("TMainForm", "After", "dropped");

  const std::vector<std::string> lines = ReadLogLines(tmp / "Tabloria.txt");
  // Four start lines, one logged line and four stop lines; the two dropped calls add nothing.
  ASSERT_EQ(lines.size(), 9u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(
        lines[i].ends_with(";++++++++++++++++++++.+++++++Start++++++++;++++++++++++++++++++;"))
        << lines[i];
    EXPECT_TRUE(
        lines[5 + i].ends_with(";--------------------.-------Stop---------;--------------------;"))
        << lines[5 + i];
  }
  // The first two arguments of Log are joined by a dot to form the source field.
  EXPECT_TRUE(lines[4].ends_with(";TMainForm.FormActivate;açıldı;"));
}

}  // namespace
}  // namespace tabloria::testing
