// The application-wide hooks of the desktop program: clicks on buttons, closed dialogs and
// unhandled errors are logged; an unhandled error is also shown in an error box.
#pragma once

#include <QApplication>

namespace tabloria {

// Logs clicks on buttons (and tiles), the extra mouse button and closed modal dialogs, watching
// every event of the application it is installed on.
class TClickLog : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override;
};

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);

  // Delivers every event; an exception escaping a handler is logged and shown, never fatal.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TClickLog click_log_;
};

// A widget that is clicked like a button without being one (the main window's tiles) carries its
// caption in this property; the click hook logs it as a button.
inline constexpr const char* kClickCaption = "clickCaption";

// Texts of the log lines the hooks write.
QString ClickedText(const QString& text, const QString& name, const QString& form);
QString ClosedText(const QString& caption, const QString& name);

}  // namespace tabloria
