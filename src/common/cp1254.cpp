/*
 * Converts text between the two encodings one code point at a time. A single byte-to-code-point
 * mapping serves both directions: decoding applies it, and encoding searches it backwards, so the
 * two can't drift apart. UTF-8 is read and written by a separate pair of functions that know
 * nothing of the code page.
 */
#include "common/cp1254.h"

#include <array>

namespace tabloria {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the upper half is Latin-1 except six Turkish
// letters (see kTurkishHigh).
constexpr std::array<char16_t, 32> kHigh80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 98..9F
};

constexpr char32_t ByteToCodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b < 0xA0) return kHigh80[b - 0x80];
  switch (b) {
    case 0xD0:
      return 0x011E;  // Ğ
    case 0xDD:
      return 0x0130;  // İ
    case 0xDE:
      return 0x015E;  // Ş
    case 0xF0:
      return 0x011F;  // ğ
    case 0xFD:
      return 0x0131;  // ı
    case 0xFE:
      return 0x015F;  // ş
    default:
      return b;
  }
}

// Gives -1 for a character without a byte. Ğ (U+011E) is found at 0xD0, while U+00D0, whose
// Latin-1 place Ğ has taken, is not found.
int CodePointToByte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (ByteToCodePoint(static_cast<unsigned char>(b)) == cp) return b;
  }
  return -1;
}

}  // namespace

// pos must be below text.size(). Each call moves it by at least one byte, which is what ends a
// caller's loop.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  char32_t cp = b0;
  if (b0 >= 0xF0 && b0 < 0xF8) {
    extra = 3;
    cp = b0 & 0x07;
  } else if (b0 >= 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  }
  if (b0 >= 0x80 && extra == 0) {
    ++pos;
    return b0;
  }
  // pos + extra is the index of the sequence's last byte; testing it first keeps the loop below
  // inside the text.
  if (pos + extra >= text.size()) {
    ++pos;
    return b0;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is used up, so the byte that broke the sequence is read again as a
      // possible start.
      ++pos;
      return b0;
    }
    // Each continuation byte adds six bits: C4 9E starts as 4 and becomes (4 << 6) | 0x1E = 0x11E,
    // Ğ.
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

// The ranges follow the bits each length can carry: İ (U+0130) splits into 4 and 0x30, giving C4
// B0.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp1254ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a starting capacity: byte 0x80 becomes the three-byte euro sign, and the string grows if
  // needed.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1254(std::string_view text) {
  std::string out;
  // Enough for any input, since each code point takes at least one byte of text and gives exactly
  // one.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const int b = CodePointToByte(NextCodePoint(text, pos));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace tabloria
