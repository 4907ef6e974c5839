/*
 * Upper-cases, sorts, shortens and parses the texts of names and numbers. Functions that count or
 * change characters walk the text with NextCodePoint, which moves a byte position on by one
 * character. Those that look for digits or blanks compare single bytes, which suffices because
 * UTF-8 does not use ASCII bytes inside longer characters.
 */
#include "common/text.h"

#include <charconv>
#include <stdexcept>

#include "common/cp1254.h"
#include "common/failure_text.h"

namespace tabloria {

char32_t TurkishUpperChar(char32_t c) {
  switch (c) {
    case U'i':
      return U'İ';
    case U'ı':
      return U'I';
    case U'ç':
      return U'Ç';
    case U'ğ':
      return U'Ğ';
    case U'ö':
      return U'Ö';
    case U'ş':
      return U'Ş';
    case U'ü':
      return U'Ü';
    default:
      return (c >= U'a' && c <= U'z') ? c - 32 : c;
  }
}

std::string TurkishUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  size_t pos = 0;
  while (pos < text.size()) AppendUtf8(out, TurkishUpperChar(NextCodePoint(text, pos)));
  return out;
}

// Doubling the codes leaves an odd number free after each letter: C is 67 and gives 134, D is 68
// and gives 136, and Ç takes 135 between them. Upper-casing first gives both cases of a letter the
// same key.
std::string TurkishSortKey(std::string_view text) {
  std::string key;
  key.reserve(text.size() * 3);
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = TurkishUpperChar(NextCodePoint(text, pos));
    switch (c) {
      case U'Ç':
        key += "135";
        break;
      case U'Ğ':
        key += "143";
        break;
      case U'İ':
        key += "147";
        break;
      case U'Ö':
        key += "159";
        break;
      case U'Ş':
        key += "167";
        break;
      case U'Ü':
        key += "171";
        break;
      default:
        key += std::to_string(2 * static_cast<unsigned long>(c));
    }
  }
  return key;
}

// The minus counts towards the width and stands before the zeros: -7 at width 3 has one digit and
// one sign, so one zero is added and the result is -07.
std::string PadZero(long long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  const int sign = value < 0 ? 1 : 0;
  std::string pad;
  if (static_cast<int>(digits.size()) + sign < width) pad.assign(width - digits.size() - sign, '0');
  return (sign ? "-" : "") + pad + digits;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int TextToInt(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return 0;
  std::string_view digits = text;
  // from_chars accepts a minus but not a plus, so the plus is taken off first.
  if (digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character that is no digit, so 12a would pass as 12
  // without the test that end was reached. A number too large for int is reported in ec.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
      (digits.front() == '-' && digits.size() == 1)) {
    throw std::invalid_argument("\"" + std::string(text) +
                                "\": " + std::string(FailureText(Failure::NotANumber)));
  }
  return value;
}

// Blank text gives 0 here too, not fallback, because TextToInt does not throw on it.
int TextToIntOr(std::string_view text, int fallback) {
  try {
    return TextToInt(text);
  } catch (const std::invalid_argument&) {
    return fallback;
  }
}

std::string IntToTextBlank(long long value) {
  return value == 0 ? std::string() : std::to_string(value);
}

int GridRows(int count) {
  return count == 0 ? 2 : count + 1;
}

// The cut falls between characters, so no multi-byte letter is split; a text with fewer than n
// characters comes back whole.
std::string Utf8Left(std::string_view text, size_t n) {
  size_t pos = 0;
  for (size_t i = 0; i < n && pos < text.size(); ++i) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

// Ab Cdefgh first becomes A.Cdefgh and is then cut to A.Cde, the point counting as one of the
// five. The blank searched for is the space character, not a tab.
std::string MakeShortName(std::string_view short_name, std::string_view full_name) {
  if (!short_name.empty()) return std::string(short_name);
  const size_t last_blank = full_name.rfind(' ');
  if (last_blank == std::string_view::npos) return Utf8Left(full_name, 5);
  size_t first_end = 0;
  if (!full_name.empty()) NextCodePoint(full_name, first_end);
  std::string s(full_name.substr(0, first_end));
  s += '.';
  s += full_name.substr(last_blank + 1);
  return Utf8Left(s, 5);
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string KeepDigits(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c >= '0' && c <= '9') kept += c;
  }
  return kept;
}

// 1-2 becomes 12 and -1-2 becomes -12. A lone minus is kept, so that a negative number can be
// typed from its first character on.
std::string KeepSignedDigits(std::string_view text) {
  const bool minus = !text.empty() && text.front() == '-';
  return (minus ? "-" : "") + KeepDigits(text);
}

}  // namespace tabloria
