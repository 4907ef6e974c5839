// Text helpers shared by every layer: Turkish upper-casing and sort keys, number formatting.
#pragma once

#include <string>
#include <string_view>

namespace tabloria {

// Turkish upper-casing of every character: i → İ, ı → I, ç → Ç, ğ → Ğ, ö → Ö, ş → Ş, ü → Ü,
// a..z → A..Z; everything else is kept. UTF-8 in and out.
std::string TurkishUpper(std::string_view text);
char32_t TurkishUpperChar(char32_t c);

// Sort key of a name: each character (upper-cased as above) becomes the decimal text of twice its
// code, except Ç 135, Ğ 143, İ 147, Ö 159, Ş 167, Ü 171, so that Turkish letters follow their Latin
// base letter. Keys compare as plain text.
std::string TurkishSortKey(std::string_view text);

// Decimal text of value, left-padded with '0' to width; never shortened.
std::string PadZero(long long value, int width);

// Trimmed decimal text to a number; the empty text gives 0. Throws std::invalid_argument when the
// text is not a decimal number (an optional sign and digits) or does not fit 32 bits.
int TextToInt(std::string_view text);

// As TextToInt, but any text that is not a decimal number gives fallback instead of throwing.
int TextToIntOr(std::string_view text, int fallback);

// Decimal text of value; 0 gives the empty text.
std::string IntToTextBlank(long long value);

// Row count of a list grid: count + 1 for the header row, and 2 when the count is 0.
int GridRows(int count);

// Short name of a person: short unchanged when not empty; otherwise for a name with a blank the
// first character, ".", and everything after the last blank, cut to 5 characters; for a name
// without a blank its first 5 characters.
std::string MakeShortName(std::string_view short_name, std::string_view full_name);

// First n characters (code points) of a UTF-8 text.
std::string Utf8Left(std::string_view text, size_t n);

// Whitespace trimmed from both ends.
std::string_view Trim(std::string_view text);

// True when text is non-empty and consists of the digits 0..9 only.
bool IsDigits(std::string_view text);

// The typing rule of a digits-only box: every character but 0..9 dropped.
std::string KeepDigits(std::string_view text);
// The typing rule of a box for a whole number that may be negative: digits, and a minus only as
// the first character.
std::string KeepSignedDigits(std::string_view text);

}  // namespace tabloria
