// The desktop speaks Turkish whatever the machine's language: Qt's own dialogs (print, file, font,
// colour) take Qt's Turkish translations, and numbers and dates follow the Turkish locale.
#pragma once

class QCoreApplication;

namespace tabloria {

// Installs the Turkish translations of Qt into app and makes Turkish the default locale. Returns
// false when Qt's Turkish translations cannot be found (the dialogs then stay in Qt's English).
bool UseTurkish(QCoreApplication& app);

}  // namespace tabloria
