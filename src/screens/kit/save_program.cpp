/*
 * Runs TIOObj::SaveAll and turns a std::exception into a log entry followed by a modal warning;
 * screen supplies the logged class name, so it must not be null.
 */
#include "screens/kit/save_program.h"

#include <QWidget>
#include <exception>

#include "common/failure_text.h"
#include "common/log.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

void SaveProgram(TIOObj& io, QWidget* screen) {
  try {
    io.SaveAll();
  } catch (const std::exception& e) {
    Log(screen->metaObject()->className(), "SaveAll", e.what());
    ShowWarning(Q(UserErrorText(e)), screen);
  }
}

}  // namespace tabloria
