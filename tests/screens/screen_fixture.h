// A program in a temporary folder, opened as the desktop opens it, for the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "data/io_obj.h"
#include "data/list_cell.h"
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

// Whether a grid's header row is on the screen: shown by a header view above the body (and then
// not again in the body), or as row 0 inside the body's visible part.
inline bool HeaderRowInView(QTableView* grid) {
  const QHeaderView* h = grid->horizontalHeader();
  if (h->isVisible() && h->height() > 0) return grid->isRowHidden(0);
  const QRect r = grid->visualRect(grid->model()->index(0, 0));
  return r.isValid() && grid->viewport()->rect().contains(r);
}

// The contrast between text and background of a grid cell as the grid paints it: the cell
// grabbed without font smoothing, its commonest colour taken as the background and the next one
// as the text. 0 when the cell shows a single colour.
inline double PaintedContrast(QTableView* grid, int row, int column) {
  QFont sharp = grid->font();
  sharp.setStyleStrategy(QFont::NoAntialias);
  grid->setFont(sharp);
  const QModelIndex index = grid->model()->index(row, column);
  grid->scrollTo(index);
  const QImage shot = grid->viewport()->grab().toImage();
  const QRect cell = grid->visualRect(index).adjusted(3, 3, -3, -3);  // inside frames and lines
  std::map<QRgb, int> counts;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) ++counts[shot.pixel(x, y)];
  }
  std::vector<std::pair<int, QRgb>> by_count;
  for (const auto& [colour, n] : counts) by_count.emplace_back(n, colour);
  if (by_count.size() < 2) return 0;
  std::sort(by_count.rbegin(), by_count.rend());
  auto rgb = [](QRgb c) {
    return Rgb{static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
               static_cast<uint8_t>(qBlue(c))};
  };
  return ContrastRatio(rgb(by_count[0].second), rgb(by_count[1].second));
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
    main_form.SetAskEntryPassword(false);
    return ShowActive(&main_form) && main_form.FormActivate();
  }

  TEngine engine{io};
  TMainForm main_form{io, engine};
  TScreenSet screens{io, engine, main_form};
};

}  // namespace tabloria::testing
