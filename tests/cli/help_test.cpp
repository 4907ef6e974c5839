// tabloria-cli --help, of the program and of every command below it, as the school reads it: said
// in Turkish with no English left, and with the descriptions in one column however many Turkish
// letters the names beside them hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

using testing::CliRun;
using testing::RunCli;

// Words that give English away. Command names and the values an option lists in braces are the
// program's own words (add lesson, delete student, dump --kind groups) and are left out of the
// check, so English nouns that are also command names cannot be caught and are not listed.
const char* const kEnglish[] = {
    "usage",     "options", "option",  "subcommand",  "subcommands", "positionals", "required",
    "excludes",  "needs",   "env",     "text",        "int",         "uint",        "float",
    "boolean",   "help",    "message", "exit",        "display",     "version",     "information",
    "the",       "and",     "of",      "or",          "a",           "an",          "to",
    "in",        "is",      "with",    "for",         "from",        "by",          "into",
    "every",     "each",    "its",     "their",       "this",        "one",         "all",
    "only",      "first",   "file",    "folder",      "name",        "number",      "group",
    "record",    "records", "default", "question",    "yes",         "write",       "give",
    "take",      "remove",  "replace", "read",        "run",         "place",       "search",
    "steps",     "seconds", "depth",   "seed",        "month",       "sheet",       "copy",
    "pages",     "printer", "system",  "institution", "field",       "value",       "kind",
    "action",    "short",   "hours",   "branch",      "eduyear",     "timetable",   "workbook",
    "choice",    "choices", "school",  "backups",     "store",       "secret",      "exact",
    "program's",
};

struct Help {
  std::string command;  // "" for the program itself, else e.g. "programs add"
  std::string text;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The commands a help lists under "Komutlar:", up to the next blank line.
std::vector<std::string> ListedCommands(const std::string& help) {
  std::vector<std::string> out;
  bool listing = false;
  for (const std::string& line : Lines(help)) {
    if (line == "Komutlar:") {
      listing = true;
    } else if (line.empty()) {
      listing = false;
    } else if (listing) {
      std::istringstream(line) >> out.emplace_back();
    }
  }
  return out;
}

// The help of the program and, one level after another, of every command a help lists.
std::vector<Help> AllHelps(const std::filesystem::path& home) {
  std::vector<Help> out;
  std::vector<std::vector<std::string>> todo = {{}};
  while (!todo.empty()) {
    const std::vector<std::string> args = todo.back();
    todo.pop_back();
    std::string command;
    for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
    std::vector<std::string> with_help = args;
    with_help.push_back("--help");
    const CliRun r = RunCli(home, with_help);
    EXPECT_EQ(r.exit_code, 0) << command << ": " << r.err;
    EXPECT_EQ(r.err, "") << command;
    for (const std::string& sub : ListedCommands(r.out)) {
      std::vector<std::string> next = args;
      next.push_back(sub);
      todo.push_back(next);
    }
    out.push_back({command, r.out});
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Runs of letters (UTF-8 bytes included), digits, '-', '_' and '\'', lower-cased; option names
// (those starting with '-') are left out.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  auto flush = [&] {
    if (!word.empty() && word[0] != '-') out.push_back(Lower(word));
    word.clear();
  };
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u >= 0x80 || c == '-' || c == '_' || c == '\'') {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  return out;
}

// Terminal columns: UTF-8 continuation bytes take none.
size_t Columns(std::string_view text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The columns where descriptions start: after the gap that follows a row's name, or where a line
// that continues a description begins.
std::set<size_t> DescriptionColumns(const std::string& help) {
  std::set<size_t> out;
  for (const std::string& line : Lines(help)) {
    if (line.rfind("  ", 0) != 0) continue;
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (first > 2) {
      out.insert(Columns(line.substr(0, first)));
      continue;
    }
    const size_t gap = line.find("  ", first);
    if (gap == std::string::npos) continue;
    const size_t text = line.find_first_not_of(' ', gap);
    if (text != std::string::npos) out.insert(Columns(line.substr(0, text)));
  }
  return out;
}

TEST(HelpTest, EveryHelpIsTurkishWithItsDescriptionsInOneColumn) {
  testing::TempDir tmp;
  const std::vector<Help> helps = AllHelps(tmp.path());

  std::set<std::string> commands, own_words;
  for (const Help& h : helps) {
    commands.insert(h.command);
    for (const std::string& w : Words(h.command)) own_words.insert(w);
    static const std::regex braces(R"(\{([^}]*)\})");
    for (std::sregex_iterator m(h.text.begin(), h.text.end(), braces), end; m != end; ++m) {
      for (const std::string& w : Words(m->str(1))) own_words.insert(w);
    }
  }
  // The walk reaches the commands below commands, and print, whose help shows an option group.
  for (const char* c : {"add lesson", "assign teacher", "net-backup save", "print"}) {
    EXPECT_EQ(commands.count(c), 1u) << c;
  }

  const std::set<std::string> english(std::begin(kEnglish), std::end(kEnglish));
  for (const Help& h : helps) {
    const std::string usage =
        "Kullanım: tabloria-cli" + (h.command.empty() ? "" : " " + h.command) + " [SEÇENEKLER]";
    EXPECT_NE(h.text.find(usage), std::string::npos) << h.text;
    for (const std::string& word : Words(h.text)) {
      if (own_words.count(word) != 0) continue;
      const std::string stem = word.substr(0, word.find('\''));
      EXPECT_TRUE(english.count(word) == 0 && english.count(stem) == 0)
          << "\"" << word << "\" in the help of \"" << h.command << "\":\n"
          << h.text;
    }
    EXPECT_LE(DescriptionColumns(h.text).size(), 1u) << h.text;
  }
}

}  // namespace
}  // namespace tabloria
