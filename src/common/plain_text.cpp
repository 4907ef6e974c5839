#include "common/plain_text.h"

#include "common/cp1254.h"

namespace tabloria {
namespace {

constexpr char32_t kEsc = 0x1B;
constexpr char32_t kBel = 0x07;
constexpr char32_t kCsi = 0x9B;  // C1 form of ESC [
constexpr char32_t kOsc = 0x9D;  // C1 form of ESC ]
constexpr char32_t kSt = 0x9C;   // C1 string terminator

bool IsControl(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

// Skips the parameters and the final byte (0x40..0x7E) of a control sequence.
void SkipCsi(std::string_view text, size_t& pos) {
  while (pos < text.size()) {
    const char32_t c = NextCodePoint(text, pos);
    if (c >= 0x40 && c <= 0x7E) return;
    if (c < 0x20 || c > 0x3F) return;  // not a parameter byte: the sequence was malformed
  }
}

// Skips an operating-system command up to BEL, ST or ESC \.
void SkipString(std::string_view text, size_t& pos) {
  while (pos < text.size()) {
    const char32_t c = NextCodePoint(text, pos);
    if (c == kBel || c == kSt) return;
    if (c == kEsc) {
      if (pos < text.size() && text[pos] == '\\') ++pos;
      return;
    }
  }
}

}  // namespace

bool HasControlChars(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    if (IsControl(NextCodePoint(text, pos))) return true;
  }
  return false;
}

std::string DropControlChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = NextCodePoint(text, pos);
    if (!IsControl(c)) {
      AppendUtf8(out, c);
    } else if (c == U'\t' || c == U'\n' || c == U'\r') {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else if (c == kCsi) {
      SkipCsi(text, pos);
    } else if (c == kOsc) {
      SkipString(text, pos);
    } else if (c == kEsc && pos < text.size()) {
      const char next = text[pos++];
      if (next == '[') {
        SkipCsi(text, pos);
      } else if (next == ']' || next == 'P' || next == '_' || next == '^') {
        SkipString(text, pos);
      }
      // Any other ESC x is a two-byte sequence: both are gone now.
    }
  }
  return out;
}

}  // namespace tabloria
