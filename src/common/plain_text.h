// Plain text from outside: control characters and terminal escape sequences in names that come
// from command-line arguments or workbook cells would reach the data files, the screen and the
// terminal that prints a list, so they are refused (arguments) or dropped (cells).
#pragma once

#include <string>
#include <string_view>

namespace tabloria {

// True when text holds a C0 or C1 control character or DEL (escape sequences start with one).
bool HasControlChars(std::string_view text);

// text without control characters: a whole escape sequence (ESC [ ... final byte, ESC ] ... BEL
// or ESC \, and their one-character C1 forms) goes at once, so no "[31m" is left behind; tabs
// and line breaks become one blank, since a cell's line break separates words.
std::string DropControlChars(std::string_view text);

}  // namespace tabloria
