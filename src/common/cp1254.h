// Conversion between UTF-8 (memory, screen) and Windows code page 1254 (data files).
#pragma once

#include <string>
#include <string_view>

namespace tabloria {

// Decodes code page 1254 bytes to UTF-8. The seven bytes the code page leaves undefined map to the
// C1 control characters of the same value, as Windows does, so every byte string round-trips.
std::string Cp1254ToUtf8(std::string_view bytes);

// Encodes UTF-8 text to code page 1254. Characters the code page cannot hold become '?'; malformed
// UTF-8 bytes are taken one by one as the Latin-1 character of that value.
std::string Utf8ToCp1254(std::string_view text);

// Decodes one UTF-8 sequence at text[pos]; advances pos. Malformed input yields the byte value.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// Appends a code point to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace tabloria
