// What the data-screen tests read from a list screen and how they answer its warning box.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "screen_fixture.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"
#include "support/modal_helper.h"

namespace tabloria::testing {

// The menu entry with that text.
inline QAction* Entry(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  ADD_FAILURE() << "no menu entry " << text.toStdString();
  return nullptr;
}

// The texts of column c of a list grid, body rows only.
inline QStringList Column(TListGrid* grid, int c) {
  QStringList texts;
  for (int r = 1; r <= grid->view().RowCount(); ++r) {
    texts << grid->listModel()->index(r, c).data().toString();
  }
  return texts;
}

// The text of the warning box that act makes appear ("" when none appears).
inline QString WarningOf(const std::function<void()>& act) {
  QString said;
  ModalAnswer box("TWarningForm", [&](QDialog* d) {
    said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
    QTest::keyClick(d, Qt::Key_Return);
  });
  box.Optional();
  act();
  return said;
}

inline void Retype(QLineEdit* edit, const QString& text) {
  edit->clear();
  TypeText(edit, text);
}

}  // namespace tabloria::testing
