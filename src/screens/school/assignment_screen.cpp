/*
 * Keeps two selections, a placed group and a holder, and lets the session join or part them. Grid
 * signals feed TakeHolder and TakeGroup, which store the current numbers; the commands act on
 * those stored numbers and end in Repaint. A number of 0 means that nothing is selected. The lists
 * are filled on every showing, after the session is opened.
 */
#include "screens/school/assignment_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"
#include "screens/school/week_grid.h"

namespace tabloria {

TAssignmentScreen::TAssignmentScreen(TIOObj& io, TEngine& engine, const AssignmentLayout& layout,
                                     std::initializer_list<int> holder_widths, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine), session_(engine, layout.holder) {
  SetUpDialog(this, layout.class_name, layout.caption, 960, 560);
  groups_ = MakeListGrid(io_, group_view_, "CommonGrid", {25, 180, 25, 30, 30, 120}, this);
  group_view_.SetUp({GroupColumn::Hour, GroupColumn::LessonName, GroupColumn::Hours,
                     GroupColumn::GroupNo, GroupColumn::Seated, layout.holder_column});
  holders_ = MakeListGrid(io_, holder_view_, layout.holder_grid, holder_widths, this);
  week_ = new TWeekGrid(engine_, layout.holder, this);

  delete_ = MakeButton("Sil", "DeleteBtn", this);
  clear_ = MakeButton("Temizle", "ClearBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  buttons_ = ButtonRow({delete_, clear_, close_});

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(layout.heading, this));
  left->addWidget(groups_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(layout.holder_heading, this));
  right->addWidget(holders_, 1);
  right->addWidget(week_, 0, Qt::AlignHCenter);
  auto* columns = new QHBoxLayout;
  // Shares of 11 and 8 give the group side about 555 of the 960 pixels, before margins: 960 * 11 /
  // 19.
  columns->addLayout(left, 11);
  columns->addLayout(right, 8);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(columns, 1);
  outer->addLayout(buttons_);

  connect(holders_, &TListGrid::currentNoChanged, this, &TAssignmentScreen::TakeHolder);
  connect(groups_, &TListGrid::currentNoChanged, this, &TAssignmentScreen::TakeGroup);
  connect(holders_, &QAbstractItemView::doubleClicked, this, &TAssignmentScreen::AssignCurrent);
  connect(delete_, &QPushButton::clicked, this, &TAssignmentScreen::DeleteCurrent);
  connect(clear_, &QPushButton::clicked, this, &TAssignmentScreen::ClearAllAsked);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// Also run by showEvent, so rows_ is fresh even when the caller's check was made earlier.
bool TAssignmentScreen::BuildPlacedList() {
  rows_ = session_.PlacedRows();
  return !rows_.empty();
}

void TAssignmentScreen::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  session_.Open();
  holder_view_.ClearRows();
  for (const int holder : session_.Holders()) holder_view_.AddRow(holder);
  holders_->Refresh();
  // Called directly, so that holder_no_ fits the new rows even if the refresh announced no change
  // of current row.
  TakeHolder();
  BuildPlacedList();
  group_view_.ClearRows();
  for (const int group : rows_) group_view_.AddRow(group);
  groups_->Refresh();
  TakeGroup();
  groups_->setFocus();
}

void TAssignmentScreen::TakeHolder() {
  holder_no_ = holders_->CurrentNo();
  HolderTaken();
  Repaint();
}

void TAssignmentScreen::TakeGroup() {
  common_no_ = groups_->CurrentNo();
  Repaint();
}

// Run after each selection and command, because one assignment can alter both lists and the week
// grid. Sil is usable only while the selected group has a holder.
void TAssignmentScreen::Repaint() {
  groups_->viewport()->update();
  holders_->viewport()->update();
  week_->ShowFor(holder_no_, common_no_);
  delete_->setEnabled(session_.HolderOf(common_no_) > 0);
}

// A refusal shows nothing: the week grid already shows where the holder is busy.
void TAssignmentScreen::AssignCurrent() {
  // A double click on a holder needs a selected group as well; with either number 0 nothing is
  // assigned.
  if (common_no_ > 0 && holder_no_ > 0) session_.Assign(common_no_, holder_no_);
  Repaint();
}

void TAssignmentScreen::DeleteCurrent() {
  // Leaves before the question, so a group without a holder never brings up the confirmation.
  if (session_.HolderOf(common_no_) == 0) return;
  if (AskConfirm("Bu atama silinecek !", this)) session_.Remove(common_no_);
  Repaint();
}

void TAssignmentScreen::ClearAllAsked() {
  if (AskConfirm("Tüm atamalar silinecek !", this)) session_.Clear();
  Repaint();
}

}  // namespace tabloria
