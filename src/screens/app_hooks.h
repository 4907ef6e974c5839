// The application-wide hooks of the desktop program: clicks on buttons, closed dialogs and
// unhandled errors are logged; an unhandled error is also shown in an error box.
#pragma once

#include <QApplication>

namespace tabloria {

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);

  // Delivers every event; an exception escaping a handler is logged and shown, never fatal.
  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override;
};

// Texts of the log lines the hooks write.
QString ClickedText(const QString& text, const QString& name, const QString& form);
QString ClosedText(const QString& caption, const QString& name);

}  // namespace tabloria
