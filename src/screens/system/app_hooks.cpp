/*
 * Hooks every event of the application at two points: a filter that writes mouse presses, releases
 * and hidden modal dialogs to the log, and a delivery override that catches what the receivers'
 * handlers throw. The filter object is a member of the application object and is installed in its
 * constructor. It only looks: its result is that of the base class, which lets the event go on to
 * its receiver.
 */
#include "screens/system/app_hooks.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>

#include "common/failure_text.h"
#include "common/log.h"
#include "screens/kit/turkish_ui.h"

namespace tabloria {

QString ClickedText(const QString& text, const QString& name, const QString& form) {
  // The three-argument arg() fills all places in one pass, so a button text that itself contains
  // "%2" is logged as it stands.
  return QString("Clicked %1 (%2) button on form %3").arg(text, name, form);
}

QString ClosedText(const QString& caption, const QString& name) {
  return QString("%1(%2) form is closed").arg(caption, name);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  installEventFilter(&click_log_);
  UseTurkish(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    const QString sender = receiver != nullptr ? receiver->metaObject()->className() : "?";
    // A failure while logging is swallowed so that the user still gets the message box.
    try {
      Log("TMainForm", "ApplicationEvents1Exception (" + sender.toStdString() + ")", e.what());
    } catch (...) {
    }
    QMessageBox::critical(activeWindow(), "Tabloria", QString::fromStdString(UserErrorText(e)));
  }
  return false;
}

bool TClickLog::eventFilter(QObject* obj, QEvent* event) {
  try {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(event);
      // The top-level window object, which is no QWidget, gets mouse events too; the cast gives
      // null for it, and the press is logged when it reaches the widget itself.
      auto* w = qobject_cast<QWidget*>(obj);
      if (me->button() == Qt::LeftButton && w != nullptr && w->isWidgetType()) {
        QWidget* form = w->window();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
          Log("TMainForm", "appEvntMsg",
              ClickedText(b->text(), b->objectName(), form->objectName()).toStdString());
        } else if (const QVariant caption = w->property(kClickCaption); caption.isValid()) {
          // A press on a tile's picture or caption is not taken by the label and reaches the tile.
          Log("TMainForm", "appEvntMsg",
              ClickedText(caption.toString(), w->objectName(), form->objectName()).toStdString());
        }
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      auto* w = qobject_cast<QWidget*>(obj);
      if (me->button() == Qt::XButton1 && w != nullptr) {
        QWidget* form = w->window();
        Log("TMainForm", "appEvntMsg",
            QString("%1 clicked on form %2")
                .arg(form->windowTitle(), form->objectName())
                .toStdString());
      }
    } else if (event->type() == QEvent::Hide) {
      // Hide comes however the dialog was closed, by button, key or code.
      if (auto* d = qobject_cast<QDialog*>(obj); d != nullptr && d->isModal()) {
        Log("TMainForm", "appEvntCloseMsg",
            ClosedText(d->windowTitle(), d->objectName()).toStdString());
      }
    }
  } catch (const std::exception& e) {
    Log("TMainForm", "appEvntMsg", e.what());
  }
  return QObject::eventFilter(obj, event);
}

}  // namespace tabloria
