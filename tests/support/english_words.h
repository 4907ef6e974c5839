// Finds English left in a text meant for the user: words of the program's old English messages and
// of the libraries it uses, outside file names, paths and options (which may be anything).
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

namespace tabloria::testing {

// The first English word of text, or "" when there is none.
inline std::string EnglishWordIn(const std::string& text) {
  static const std::set<std::string> kWords = {
      "the",     "is",        "not",        "cannot",  "could",    "file",       "folder",
      "of",      "and",       "or",         "with",    "from",     "to",         "this",
      "that",    "was",       "were",       "failed",  "error",    "missing",    "does",
      "exist",   "value",     "outside",    "record",  "field",    "workbook",   "backup",
      "student", "lesson",    "group",      "teacher", "room",     "class",      "open",
      "read",    "write",     "create",     "replace", "delete",   "remove",     "too",
      "large",   "larger",    "than",       "stream",  "damaged",  "invalid",    "bad",
      "unknown", "only",      "must",       "there",   "holds",    "stopped",    "printed",
      "pages",   "printer",   "installed",  "usable",  "regular",  "symbolic",   "link",
      "nothing", "been",      "has",        "have",    "changed",  "restore",    "save",
      "such",    "directory", "permission", "denied",  "space",    "left",       "device",
      "range",   "required",  "expected",   "usage",   "options",  "subcommand", "help",
      "print",   "message",   "exit",       "no",      "found",    "problems",   "rows",
      "lessons", "classes",   "students",   "choices", "question", "answered",   "deleted",
      "be",      "an",        "in",
  };
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    // Paths, file names and options name things; their words are not the program's sentences.
    if (token.find_first_of("/\\") != std::string::npos || token.front() == '-') continue;
    const size_t dot = token.find('.');
    if (dot != std::string::npos && dot + 1 < token.size() &&
        std::isalnum(static_cast<unsigned char>(token[dot + 1]))) {
      continue;
    }
    std::string word;
    for (size_t i = 0; i <= token.size(); ++i) {
      const unsigned char c = i < token.size() ? static_cast<unsigned char>(token[i]) : ' ';
      if (c < 0x80 && std::isalpha(c)) {
        word += static_cast<char>(std::tolower(c));
        continue;
      }
      // A word that runs into a Turkish letter is Turkish ("dosyası", "kayıt").
      const bool turkish_next = c >= 0x80;
      if (!word.empty() && !turkish_next && kWords.count(word) != 0) {
        const bool turkish_before =
            i > word.size() && static_cast<unsigned char>(token[i - word.size() - 1]) >= 0x80;
        if (!turkish_before) return word;
      }
      if (turkish_next) {
        while (i < token.size() && (static_cast<unsigned char>(token[i]) >= 0x80 ||
                                    std::isalpha(static_cast<unsigned char>(token[i])))) {
          ++i;
        }
      }
      word.clear();
    }
  }
  return {};
}

}  // namespace tabloria::testing
