// tabloria: the desktop program.
#include <QCommandLineParser>
#include <iostream>
#include <memory>

#include "common/base_folder_lock.h"
#include "common/failure_text.h"
#include "common/folders.h"
#include "common/logger.h"
#include "common/platform.h"
#include "data/io_obj.h"
#include "engine/engine.h"
#include "output/qt_message_log.h"
#include "screens/kit/style.h"
#include "screens/kit/warning_form.h"
#include "screens/system/app_hooks.h"
#include "screens/system/main_form.h"
#include "screens/system/screen_set.h"
#include "screens/system/screenshots.h"
#include "tabloria_version.h"

using namespace tabloria;

int main(int argc, char** argv) {
  QCommandLineParser parser;
  // Qt's own help and version options describe themselves in English.
  const QCommandLineOption help_opt({"h", "help"}, "Seçeneklerin açıklamasını gösterir.");
  const QCommandLineOption version_opt({"v", "version"}, "Sürüm bilgisini gösterir.");
  parser.addOption(help_opt);
  parser.addOption(version_opt);
  QCommandLineOption home_opt("home", "Verilerin ana klasörü.", "KLASÖR");
  QCommandLineOption demo_opt("demo", "Boş bir programı örnek okulla doldurur.");
  QCommandLineOption shots_opt("screenshots",
                               "Her ekranın resmini KLASÖR içine kaydeder ve kapanır.", "KLASÖR");
  parser.addOption(home_opt);
  parser.addOption(demo_opt);
  parser.addOption(shots_opt);
  // The version is answered before the application opens the window system, so that it works on
  // a terminal without a display too.
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (parser.parse(args) && parser.isSet(version_opt)) {
    std::cout << "Tabloria " << kVersion << std::endl;
    return 0;
  }
  if (parser.isSet(help_opt)) {
    // The option lines are ours; the heading Qt puts above them is English before the window
    // system (and its translation) starts.
    const QString text = parser.helpText();
    const qsizetype options = text.indexOf('\n', text.indexOf("Options:")) + 1;
    std::cout << "Kullanım: tabloria [seçenekler]\n\nSeçenekler:\n"
              << text.mid(options).toStdString();
    return 0;
  }

  RouteQtMessagesToLog();
  TApplication app(argc, argv);
  QApplication::setApplicationName("Tabloria");
  QApplication::setApplicationVersion(kVersion);
  parser.process(app);

  std::optional<std::filesystem::path> home;
  if (parser.isSet(home_opt)) home = parser.value(home_opt).toStdString();
  const Folders folders = Folders::Resolve(home);
  // A read-only copy of the data is read with tabloria-cli; the window always writes.
  const auto refuse_unwritable = [&](const std::filesystem::filesystem_error& e) {
    const std::string why =
        Describe(Failure::HomeNotWritable, folders.Home, SystemFailureText(e.code()));
    std::cerr << why << "\n";
    ShowWarning(QString::fromStdString(why));
    return 1;
  };
  try {
    folders.CreateMissing();
  } catch (const std::filesystem::filesystem_error& e) {
    return refuse_unwritable(e);
  }

  LoggerSettings log;
  const auto exe = platform::ExecutablePath();
  log.software_name = SoftwareNameOf(exe);
  log.software_version = kVersion;
  log.log_folder = LogFolderFor(exe, folders.Home);
  log.data_root = folders.DataRoot;
  StartLogger(log);

  int result = 0;
  {
    // One writer per base folder, shared with tabloria-cli: a second desktop start ends silently;
    // a command-line run that keeps the folder past the wait is named in the warning box.
    BaseFolderLock lock;
    bool held = false;
    try {
      held = lock.Acquire(folders.Home, "tabloria", std::chrono::milliseconds(0)) ||
             (!lock.HeldByDesktop() && lock.Acquire(folders.Home, "tabloria"));
    } catch (const std::filesystem::filesystem_error& e) {
      StopLogger();
      return refuse_unwritable(e);
    }
    if (!held) {
      if (!lock.HeldByDesktop()) {
        std::cerr << lock.RefusalText() << "\n";
        ShowWarning(QString::fromStdString(lock.RefusalText()));
        result = 1;
      }
    } else {
      ApplyStyle(app);
      auto io = std::make_unique<TIOObj>(folders);
      TEngine engine(*io);
      TMainForm main_form(*io, engine);
      TScreenSet screens(*io, engine, main_form, parser.isSet(demo_opt));
      if (parser.isSet(shots_opt)) {
        // Pictures need no questions: the code comes from the demo school, no password is asked.
        main_form.SetAskEntryPassword(false);
        QObject::connect(&main_form, &TMainForm::activated, &main_form, [&] {
          const int saved = SaveScreenshots(main_form, screens, parser.value(shots_opt));
          QCoreApplication::exit(saved > 0 ? 0 : 1);
        });
      }
      main_form.show();
      result = app.exec();
    }
  }
  StopLogger();
  return result;
}
