// Names of files as text. Every text in this program is UTF-8: typed names, Qt's strings
// (QString::toStdString), the paths the data files keep. A path is made from such a text, and
// turned back into one, only here: the narrow std::filesystem::path conversions follow the
// system's code page on Windows, where a folder with Turkish letters would name another folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tabloria::platform {

// The file that the UTF-8 text names.
std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text (for a data field, a message or a Qt string).
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace tabloria::platform
