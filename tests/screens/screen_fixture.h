// A program in a temporary folder, opened as the desktop opens it, for the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include "app/settings.h"
#include "data/io_obj.h"
#include "engine/engine.h"
#include "screens/system/main_form.h"
#include "screens/system/screen_set.h"
#include "support/temp_dir.h"

namespace tabloria::testing {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    io.folders.CreateMissing();
    io.LoadAll();
  }

  // Saves an institution code as the settings screen does.
  void SetCode(const std::string& code) {
    SettingsForm s = ReadSettings(io);
    s.code = code;
    ApplySettings(io, s);
  }

  // The program as it is on disk now.
  TIOObj Reload() const {
    TIOObj fresh{io.folders};
    fresh.LoadAll();
    return fresh;
  }

  TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
};

// Clicks (or double clicks) row r of a list, column c. A double click begins with a click, as
// with a real mouse; the views act on the second press only when the first hit the same row.
inline void ClickRow(QAbstractItemView* grid, int row, int column = 1, bool twice = false) {
  const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Types text key by key as a keyboard would, Turkish letters included (QTest::keyClicks knows only
// ASCII keys).
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClick(widget, ch.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

// Shows a window and waits until it is the active one, so that focus moves as for a user.
inline bool ShowActive(QWidget* widget) {
  widget->show();
  widget->activateWindow();
  return QTest::qWaitForWindowActive(widget);
}

// The main window with every screen, as the program starts it.
class MainWindowTest : public ScreenTest {
 protected:
  // Shows the window and opens the program with an institution code and no password question,
  // as a user who is signed in sees it.
  bool OpenSignedIn(const std::string& code) {
    SetCode(code);
    main_form.in_pass = false;
    return ShowActive(&main_form) && main_form.FormActivate();
  }

  TEngine engine{io};
  TMainForm main_form{io, engine};
  TScreenSet screens{io, engine, main_form};
};

}  // namespace tabloria::testing
