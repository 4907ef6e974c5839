#include "screens/kit/form_kit.h"

#include <QComboBox>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "common/platform_path.h"
#include "common/text.h"

namespace tabloria {

int FieldNumber(const QLineEdit* edit) {
  return TextToIntOr(edit->text().toStdString(), 0);
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QString& text) {
  return text.toStdString();
}

std::filesystem::path PathFromQ(const QString& name) {
  return platform::PathFromUtf8(S(name));
}

QString QFromPath(const std::filesystem::path& path) {
  return Q(platform::PathToUtf8(path));
}

void BindTyping(QLineEdit* edit, std::function<std::string(std::string_view)> rule) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, rule](const QString& typed) {
    const QString kept = Q(rule(S(typed)));
    if (kept == typed) return;
    const int cursor = edit->cursorPosition() - static_cast<int>(typed.size() - kept.size());
    edit->setText(kept);
    edit->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
  });
}

void BindTyping(QLineEdit* edit, Typing typing) {
  switch (typing) {
    case Typing::Upper:
      BindTyping(edit, [](std::string_view t) { return TurkishUpper(t); });
      return;
    case Typing::Digits:
      BindTyping(edit, [](std::string_view t) { return KeepDigits(t); });
      return;
    case Typing::Plain:
      return;
    case Typing::SignedDigits:
      BindTyping(edit, [](std::string_view t) { return KeepSignedDigits(t); });
      return;
  }
}

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QMenu* AttachGridMenu(QAbstractItemView* grid, const char* name,
                      std::function<void()> before_popup) {
  auto* menu = new QMenu(grid);
  menu->setObjectName(name);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [grid, menu, before_popup = std::move(before_popup)](const QPoint& at) {
                     if (before_popup) before_popup();
                     menu->popup(grid->viewport()->mapToGlobal(at));
                   });
  return menu;
}

QVBoxLayout* Titled(const QString& title, QWidget* widget, QWidget* under) {
  auto* box = new QVBoxLayout;
  box->addWidget(new QLabel(title, widget->parentWidget()));
  box->addWidget(widget, 1);
  if (under != nullptr) box->addWidget(under);
  return box;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

void LayOutColumns(QDialog* dialog, std::initializer_list<std::pair<QString, QWidget*>> columns,
                   std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (const auto& [title, widget] : columns) row->addLayout(Titled(title, widget));
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(row, 1);
  layout->addLayout(ButtonRow(buttons));
}

QLineEdit* AddLabelledEdit(QGridLayout* grid, const QString& label, const char* name,
                           QWidget* parent) {
  const int row = grid->count() == 0 ? 0 : grid->rowCount();  // an empty grid counts one row
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  auto* l = new QLabel(label, parent);
  l->setBuddy(edit);
  grid->addWidget(l, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

namespace {

// Hands F4 from a drop-down to its window, where "Kaydet" is bound like in every other field.
class SaveKeyToWindow : public QObject {
 public:
  explicit SaveKeyToWindow(QComboBox* combo) : QObject(combo) { combo->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_F4 || key->modifiers() != Qt::NoModifier) return false;
    QKeyEvent save(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(static_cast<QWidget*>(obj)->window(), &save);
    return true;
  }
};

}  // namespace

QComboBox* AddLabelledCombo(QGridLayout* grid, const QString& label, const char* name,
                            Typing typing, int max_typed, QWidget* parent) {
  const int row = grid->count() == 0 ? 0 : grid->rowCount();
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  // Typing a name must not add it to the list: the list holds the classes there are.
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (max_typed > 0) combo->lineEdit()->setMaxLength(max_typed);
  BindTyping(combo->lineEdit(), typing);
  new SaveKeyToWindow(combo);
  auto* l = new QLabel(label, parent);
  l->setBuddy(combo);
  grid->addWidget(l, row, 0);
  grid->addWidget(combo, row, 1);
  return combo;
}

namespace {

// What every showing of a dialog starts with, before the screen's own showEvent: no result yet
// (a screen shown again, or shown without exec, must not report the OK of its last showing), and
// the dialog centred on the parent's window. Qt centres a dialog only before it was ever placed,
// so a screen first shown while the main window was still being placed (or that was moved since)
// would otherwise open away from it.
class EveryShowing : public QObject {
 public:
  explicit EveryShowing(QDialog* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      auto* dialog = static_cast<QDialog*>(obj);
      dialog->setResult(QDialog::Rejected);
      if (QWidget* parent = dialog->parentWidget(); parent != nullptr && parent->isVisible()) {
        const QRect frame = parent->window()->frameGeometry();
        QRect mine = dialog->frameGeometry();
        mine.moveCenter(frame.center());
        dialog->move(mine.topLeft());
      }
    }
    return false;
  }
};

}  // namespace

void SetUpDialog(QDialog* dialog, const char* class_name, const QString& caption, int width,
                 int height) {
  dialog->setObjectName(class_name);
  dialog->setWindowTitle(caption);
  dialog->setFixedSize(width, height);
  dialog->setModal(true);
  new EveryShowing(dialog);
}

}  // namespace tabloria
