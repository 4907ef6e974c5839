/*
 * Rewrites the parser's English complaints in Turkish by matching them against an ordered table of
 * patterns. The first row that matches the whole message supplies the sentence, and the parts its
 * pattern caught are put into it. A message that fits no row gets a fixed sentence pointing to the
 * help.
 */
#include "cli/usage_errors.h"

#include <regex>
#include <vector>

namespace tabloria::cli {
namespace {

// The text is a regex format string: a digit typed right after $1 would be read as part of the
// group number, and a literal dollar sign has to be doubled.
struct Translation {
  std::regex english;
  const char* turkish;  // $1, $2 ... are the parts the pattern caught
};

// Longer, more particular patterns first: a message takes the first that matches whole.
const std::vector<Translation>& Translations() {
  // Built on the first call and kept, so the patterns are compiled once; a malformed pattern
  // throws then, not at build time.
  static const std::vector<Translation> table = [] {
    // Order matters: "A subcommand is required" also fits "(.+) is required" further down, which
    // would leave the English words in the answer.
    const std::pair<const char*, const char*> rows[] = {
        {"A subcommand is required",
         "Bir komut gerekli; komutların listesi için: tabloria-cli --help"},
        {"Requires at least (\\d+) subcommands", "En az $1 komut gerekli."},
        {"(.+): Value (.*) not in range (\\S+) to (\\S+)",
         "$1: $2 değeri $3 ile $4 arasında olmalı."},
        {"(.+): Value (.*) could not be converted", "$1: $2 değeri anlaşılamadı."},
        {"(.+): (.*) not in \\{(.*)\\}", "$1: $2 değeri şunlardan biri olmalı: $3."},
        {"Could not convert: (.+) = (.*)", "$1: $2 değeri anlaşılamadı."},
        {"The value (.*) is not an allowed value for (.+)", "$2: $1 değeri kullanılamaz."},
        {"(.+): too many inputs for a flag", "$1 bir değer almaz."},
        {"(.+): Should be true/false or a number", "$1: değer doğru/yanlış ya da bir sayı olmalı."},
        {"Exactly 1 option from \\[(.*)\\].*", "Şunlardan tam biri gerekli: $1."},
        {"At least 1 option from \\[(.*)\\].*", "Şunlardan en az biri gerekli: $1."},
        {"(.+) is required", "$1 gerekli."},
        {"The following arguments? (?:was|were) not expected: (.*)", "Beklenmeyen argüman: $1"},
        {"Expected exactly (\\d+) arguments to (.+), got (\\d+)",
         "$2 için $1 değer gerekli; $3 değer verildi."},
        {"Expected at least (\\d+) arguments to (.+), got (\\d+)",
         "$2 için en az $1 değer gerekli; $3 değer verildi."},
        {"(.+): At least (\\d+) required but received (\\d+)",
         "$1 için en az $2 değer gerekli; $3 değer verildi."},
        {"(.+): At Most (\\d+) required but received (\\d+)",
         "$1 için en çok $2 değer verilebilir; $3 değer verildi."},
        {"(.+): (\\d+) required (.+) missing", "$1 için $2 değer eksik."},
        {"(.+) requires (.+)", "$1 yalnızca $2 ile birlikte kullanılabilir."},
        {"(.+) excludes (.+)", "$1 ile $2 birlikte kullanılamaz."},
        {"(.+): Too many positional arguments with unlimited expected args",
         "$1: fazla argüman verildi."},
        {"(.+) not found", "$1 bulunamadı."},
    };
    std::vector<Translation> out;
    // Only the pointer to the Turkish text is copied; it stays valid after rows is gone because it
    // points to a string literal.
    for (const auto& [english, turkish] : rows) out.push_back({std::regex(english), turkish});
    return out;
  }();
  return table;
}

}  // namespace

std::string TurkishUsageError(const std::string& message) {
  for (const Translation& t : Translations()) {
    std::smatch m;
    // "--from: Value 0 not in range 1 to 40" catches "--from", "0", "1" and "40", and gives
    // "--from: 0 değeri 1 ile 40 arasında olmalı." A dot matches no line break, so a value holding
    // one fails such a row.
    if (std::regex_match(message, m, t.english)) return m.format(t.turkish);
  }
  return "Komut satırı anlaşılamadı; kullanım için: tabloria-cli --help";
}

}  // namespace tabloria::cli
