// Small pieces every dialog of the desktop shares: input rules bound to line edits, buttons that
// never become the dialog's default (Enter belongs to the screen's own keys), labelled rows.
#pragma once

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace tabloria {

// Every edit of the box passes its whole text through rule (a per-key filter applied to each
// character gives the same result), keeping the cursor where the user typed.
void BindTyping(QLineEdit* edit, std::function<std::string(std::string_view)> rule);

// The typing rules of the data screens' fields: Turkish upper case, digits only, as typed, or
// digits after an optional leading minus.
enum class Typing { Upper, Digits, Plain, SignedDigits };
void BindTyping(QLineEdit* edit, Typing typing);

QString Q(const std::string& text);
// A file name from the user (a dialog, a box, a list) as a path and back, through the platform's
// one conversion (common/platform_path.h).
std::filesystem::path PathFromQ(const QString& name);
QString QFromPath(const std::filesystem::path& path);
// The number in a digits box: blank reads 0, and so does a number too large for an int (no entry
// rule accepts 0 where a number is needed).
int FieldNumber(const QLineEdit* edit);
std::string S(const QString& text);

// A button named name with caption text that Enter does not press by itself.
QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent);

// The pop-up menu named name of a grid, shown where the user right-clicks; before_popup (when
// given) readies its entries first.
QMenu* AttachGridMenu(QAbstractItemView* grid, const char* name,
                      std::function<void()> before_popup = {});

// A caption above a grid (or any widget), the widget taking the free height, and optionally a
// text box under it.
QVBoxLayout* Titled(const QString& title, QWidget* widget, QWidget* under = nullptr);

// Lays the dialog out as titled widgets side by side above a row of buttons.
void LayOutColumns(QDialog* dialog, std::initializer_list<std::pair<QString, QWidget*>> columns,
                   std::initializer_list<QPushButton*> buttons);

// The buttons in a row, pushed to the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

// A line edit named name with a label in the next row of grid.
QLineEdit* AddLabelledEdit(QGridLayout* grid, const QString& label, const char* name,
                           QWidget* parent);

// An editable drop-down named name with a label in the next row of grid; its typed text follows
// typing and holds at most max_typed characters (0: no limit). F4 ("Kaydet") goes on to the
// dialog's own keys: a drop-down would otherwise open its list and the save would be lost.
QComboBox* AddLabelledCombo(QGridLayout* grid, const QString& label, const char* name,
                            Typing typing, int max_typed, QWidget* parent);

// A dialog of fixed client size, named after its class; every showing starts with no result
// (Rejected) and centred on its parent.
void SetUpDialog(QDialog* dialog, const char* class_name, const QString& caption, int width,
                 int height);

}  // namespace tabloria
