/*
 * Sends Qt's messages to the program's log under their severity and category, through a handler
 * installed for the whole process.
 */
#include "output/qt_message_log.h"

#include <QString>
#include <QtGlobal>
#include <string>

#include "common/log.h"

namespace tabloria {
namespace {

void ToLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const char* kind = type == QtDebugMsg      ? "debug"
                     : type == QtInfoMsg     ? "info"
                     : type == QtWarningMsg  ? "warning"
                     : type == QtCriticalMsg ? "critical"
                                             : "fatal";
  // The category may be null, and a null pointer must not be joined to a std::string, so it is
  // tested first.
  const std::string source =
      std::string("Qt ") + kind +
      (context.category != nullptr ? std::string(" ") + context.category : std::string());
  try {
    Log("QtMessage", source, text.toStdString());
  } catch (...) {
    // A note that cannot be logged is dropped; it must not end the program.
  }
  // Comes after the logging so that the text of a fatal message is noted before the process ends.
  if (type == QtFatalMsg) abort();
}

}  // namespace

void RouteQtMessagesToLog() {
  qInstallMessageHandler(ToLog);
}

}  // namespace tabloria
