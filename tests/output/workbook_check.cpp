/*
 * Reads workbooks back by running Python scripts as child processes: the script goes into a
 * temporary folder, its arguments are shell-quoted, and the printed JSON is parsed for the tests.
 */
#include "output/workbook_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      // Closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

std::string RunPython(const std::string& program, const std::vector<std::string>& args) {
  TempDir dir;
  const auto script = dir / "run.py";
  WriteFileBytes(script, program);
  std::string cmd = "/usr/bin/python3 " + Quote(script.string());
  for (const auto& a : args) cmd += " " + Quote(a);
  // Merging stderr puts a Python traceback into the failure message below.
  cmd += " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  return out;
}

nlohmann::json DumpWorkbook(const std::filesystem::path& file) {
  const std::string program = ReadFileBytes(TABLORIA_DUMP_WORKBOOK);
  return nlohmann::json::parse(RunPython(program, {file.string()}));
}

double StoredWidth(double w) {
  // For w = 10: 70 pixels plus 5 is 75, 75 / 7 * 256 floors to 2742, and 2742 / 256 gives
  // 10.7109375.
  return std::floor((std::floor(w * 7 + 0.5) + 5) / 7 * 256) / 256;
}

}  // namespace tabloria::testing
