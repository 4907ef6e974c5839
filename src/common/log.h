// The Log facade: every layer reports events through Log(); the logger installs the sink.
#pragma once

#include <functional>
#include <string_view>

namespace tabloria {

using LogSink =
    std::function<void(std::string_view cls, std::string_view source, std::string_view text)>;

// One line in the program log. Does nothing until a sink is installed.
void Log(std::string_view cls, std::string_view source, std::string_view text);

// Installs (or, with an empty function, removes) the sink. Not thread-safe against concurrent Log
// calls: set it at start-up and at shut-down only.
void SetLogSink(LogSink sink);

}  // namespace tabloria
