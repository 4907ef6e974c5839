/*
 * Runs a list dialog around one refresh cycle: Rebuild empties the view, lets the derived screen
 * fill it, refreshes the grid and re-evaluates the commands. Add, edit, delete and move each call
 * the screen's own virtual step and then Rebuild. Buttons, keys and grid signals end in the same
 * click methods, which test the button's enabled state first, so a key can do no more than its
 * button.
 */
#include "screens/kit/list_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "screens/kit/edit_dialog.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

TListScreen::TListScreen(TIOObj& io, ListScreenLayout screen_layout, QWidget* parent)
    : QDialog(parent), io_(io), layout_(std::move(screen_layout)) {
  SetUpDialog(this, layout_.class_name, layout_.caption, layout_.width, layout_.height);
  grid_ = new TListGrid(io_, view_, this);
  grid_->setObjectName(layout_.grid_name);
  // The columns must exist before their widths are set, as a Qt header ignores a width for a
  // section it doesn't have.
  grid_->listModel()->SetColumnCount(static_cast<int>(layout_.column_widths.size()));
  for (size_t c = 0; c < layout_.column_widths.size(); ++c) {
    grid_->setColumnWidth(static_cast<int>(c), layout_.column_widths[c]);
  }
  if (layout_.search_name != nullptr) {
    grid_->SetSearch([this](const std::string& t) { return FindByPrefix(t); });
    grid_->SearchBox()->setObjectName(layout_.search_name);
  }

  entry_ = new QGridLayout;
  add_ = MakeButton(layout_.add_caption, "AddBtn", this);
  edit_ = MakeButton("Düzelt", "EditBtn", this);
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* commands = new QHBoxLayout;
  commands->addWidget(add_);
  commands->addWidget(edit_);
  commands->addWidget(delete_);
  // These two are created after close_, and Qt's default tab order follows creation, so without
  // the explicit chain below Tab would reach them after "Kapat".
  if (layout_.movable) {
    up_ = MakeButton("▲", "UpBtn", this);
    up_->setToolTip("Yukarı Taşı");
    down_ = MakeButton("▼", "DownBtn", this);
    down_->setToolTip("Aşağı Taşı");
    commands->addWidget(up_);
    commands->addWidget(down_);
    // Tab goes along the row of buttons as they stand, "Kapat" last.
    setTabOrder(delete_, up_);
    setTabOrder(up_, down_);
    setTabOrder(down_, close_);
  }
  extra_ = new QHBoxLayout;
  commands->addLayout(extra_);
  commands->addStretch();
  commands->addWidget(close_);

  count_ = new QLabel(this);
  count_->setObjectName("CountLabel");
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  for (const QString& t : layout_.status_texts) status_->addWidget(new QLabel(t, status_), 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(entry_);
  layout->addWidget(grid_, 1);
  layout->addWidget(count_);
  layout->addLayout(commands);
  layout->addWidget(status_);

  connect(add_, &QPushButton::clicked, this, &TListScreen::AddClick);
  connect(edit_, &QPushButton::clicked, this, &TListScreen::EditClick);
  connect(delete_, &QPushButton::clicked, this, &TListScreen::DeleteClick);
  if (up_ != nullptr) {
    connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { Move(+1); });
  }
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(grid_, &TListGrid::currentNoChanged, this, &TListScreen::UpdateCommands);
  connect(grid_, &TListGrid::enterPressed, this, &TListScreen::EditClick);
  connect(grid_, &QAbstractItemView::doubleClicked, this, &TListScreen::EditClick);
}

int TListScreen::CurrentNo() const {
  return grid_->CurrentNo();
}

QLineEdit* TListScreen::AddField(const QString& label, const char* name, Typing typing,
                                 int max_typed) {
  QLineEdit* edit = AddLabelledEdit(entry_, label, name, this);
  // A max_typed of 0 or less sets no limit here.
  if (max_typed > 0) edit->setMaxLength(max_typed);
  BindTyping(edit, typing);
  // Clearing a field emits textChanged too, so ClearEntry also brings the add button up to date.
  connect(edit, &QLineEdit::textChanged, this, &TListScreen::UpdateCommands);
  fields_.push_back(edit);
  return edit;
}

QComboBox* TListScreen::AddCombo(const QString& label, const char* name, Typing typing,
                                 int max_typed) {
  // The combo doesn't join fields_, so a screen with combos alone gets its first focus in the
  // grid.
  QComboBox* combo = AddLabelledCombo(entry_, label, name, typing, max_typed, this);
  connect(combo, &QComboBox::currentTextChanged, this, &TListScreen::UpdateCommands);
  return combo;
}

void TListScreen::Rebuild() {
  view_.ClearRows();
  FillRows(view_);
  grid_->Refresh();
  UpdateCommands();
}

void TListScreen::UpdateCommands() {
  const int n = view_.RowCount();
  add_->setEnabled(AddEnabled());
  edit_->setEnabled(n > 0);
  // The row test comes first, so DeleteEnabled isn't asked about an empty list, where the current
  // No is 0.
  delete_->setEnabled(n > 0 && DeleteEnabled(CurrentNo()));
  if (up_ != nullptr) {
    up_->setEnabled(n > 1);
    down_->setEnabled(n > 1);
  }
  count_->setText(n == 0 && layout_.count_blank_when_empty ? QString() : QString::number(n));
}

void TListScreen::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The rows are filled on showing rather than in the constructor, where the derived screen's
  // FillRows, pure virtual here, can't be reached yet. Each later showing also picks up changes
  // made meanwhile.
  Rebuild();
  FocusFirstField();
}

void TListScreen::FocusFirstField() {
  if (!fields_.empty()) {
    fields_.front()->setFocus();
  } else {
    grid_->setFocus();
  }
}

void TListScreen::ClearEntry() {
  for (QLineEdit* f : fields_) f->clear();
}

void TListScreen::AddClick() {
  // F4 calls this directly, past the disabled button.
  if (!add_->isEnabled()) return;
  const std::string refusal = AddRecord();
  if (!refusal.empty()) {
    ShowWarning(Q(refusal), this);
    // A refusal leaves the typed text and the rows as they were, so the user can correct the
    // entry.
    return;
  }
  Rebuild();
  ClearEntry();
  FocusFirstField();
}

void TListScreen::EditClick() {
  if (!edit_->isEnabled()) return;
  EditRecord(CurrentNo());
  Rebuild();
}

void TListScreen::EditRecord(int no) {
  if (edit_dialog_ == nullptr) return;
  edit_dialog_->Open(no);
}

void TListScreen::DeleteClick() {
  if (!delete_->isEnabled()) return;
  if (!AskConfirm("Bu kayıt silinecek !", this)) return;
  // The row is read before the rebuild renews the grid. Deleting row 5 of 5 leaves 4 rows, and
  // asking for row 5 afterwards is clamped to row 4.
  const int row = grid_->CurrentRowIndex();
  DeleteRecord(CurrentNo());
  Rebuild();
  // The same row index when it still exists, else the new last row.
  grid_->SetCurrentRowIndex(row);
  // Rebuild judged DeleteEnabled by whichever record was current then; the row has been set since,
  // so the commands are judged again.
  UpdateCommands();
  if (view_.RowCount() == 0) FocusFirstField();
}

void TListScreen::Move(int delta) {
  const int row = grid_->CurrentRowIndex();
  const int target = row + delta;
  // Body rows run from 1 to RowCount, row 0 being the header. With 3 rows, moving row 3 down gives
  // target 4 and moving row 1 up gives target 0; both return without touching a record.
  if (row < 1 || target < 1 || target > view_.RowCount()) return;
  MoveRecord(CurrentNo(), delta);
  Rebuild();
  // The current row follows the moved record to its new place.
  grid_->SetCurrentRowIndex(target);
}

void TListScreen::keyPressEvent(QKeyEvent* e) {
  // The screen has first say, so it can also take F4 or F7 for itself. Keys left over go to
  // QDialog, which closes on Escape.
  if (ScreenKey(e->key())) return;
  switch (e->key()) {
    case Qt::Key_F4:
      AddClick();
      return;
    case Qt::Key_F7:
      DeleteClick();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

// "Kapat", Escape and the window's close box all go through reject, which calls done, so Closing
// runs here for each of them, before the dialog hides.
void TListScreen::done(int result) {
  Closing();
  QDialog::done(result);
}

}  // namespace tabloria
