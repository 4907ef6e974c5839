#include "screens/kit/turkish_ui.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/log.h"

namespace tabloria {

bool UseTurkish(QCoreApplication& app) {
  const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
  QLocale::setDefault(turkish);
  // Qt's place first; an installed copy of the program may carry the file beside itself.
  const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QCoreApplication::applicationDirPath() + "/translations"};
  auto* translator = new QTranslator(&app);
  for (const QString& folder : folders) {
    if (translator->load(turkish, "qtbase", "_", folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
  }
  delete translator;
  Log("TApplication", "UseTurkish", "Qt'nin Türkçe çevirileri (qtbase_tr.qm) bulunamadı");
  return false;
}

}  // namespace tabloria
