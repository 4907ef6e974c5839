/*
 * The sink lives in a function-local static, so Log works even while other files' globals are
 * being initialised.
 */
#include "common/log.h"

namespace tabloria {
namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void Log(std::string_view cls, std::string_view source, std::string_view text) {
  if (const LogSink& s = Sink()) s(cls, source, text);
}

void SetLogSink(LogSink sink) {
  Sink() = std::move(sink);
}

}  // namespace tabloria
