/*
 * Shows and toggles the elective hours of one group. The dialog keeps no hours itself: it holds a
 * group number, and the grid asks a callback for each cell's look, so a change needs only a
 * repaint. Open stores the group and runs the dialog, showEvent fills the labels and shapes the
 * grid for it, and F8 reaches ToggleCurrent through an event filter on the grid.
 */
#include "screens/prep/cm_close_form.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "data/queries.h"
#include "engine/hour_restrictions.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/look_grid.h"

namespace tabloria {

TCmCloseForm::TCmCloseForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TCmCloseForm", "YER SINIRLAMALARI", 371, 304);
  lesson_ = new QLabel(this);
  lesson_->setObjectName("LessonLabel");
  teacher_ = new QLabel(this);
  teacher_->setObjectName("TeacherLabel");
  grid_ = new TLookGrid(
      "HourGrid",
      [this](int row, int column) {
        // group_ is read at each call, not when the grid is built, so the same grid serves
        // whichever group Open set last.
        return TableCellLook{.look = HourGridLook(io_, group_, row, column)};
      },
      {.current = CurrentMark::FrameRow}, this);
  // 50 and 75 are the column widths showEvent sets; a change there must be made here too. The
  // other 20 is spare width beside them.
  grid_->setFixedWidth(50 + 75 + 20);
  status_ = new QLabel(this);
  status_->setObjectName("StatusLabel");
  status_->setWordWrap(true);
  status_->setStyleSheet("color: #a00000;");
  all_ = new QCheckBox("Öğretmenin tüm derslerine uygula", this);
  all_->setObjectName("AllCheck");
  // Set only here, so a tick the user removes stays removed when the same dialog is shown again.
  all_->setChecked(true);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lesson_);
  layout->addWidget(teacher_);
  auto* middle = new QHBoxLayout;
  middle->addWidget(grid_);
  auto* right = new QVBoxLayout;
  auto* hint = new QLabel("F8: seçili saati\naç / kapat", this);
  right->addWidget(hint);
  right->addStretch();
  right->addWidget(close_);
  middle->addLayout(right);
  layout->addLayout(middle, 1);
  layout->addWidget(all_);
  layout->addWidget(status_);
  // The grid has the focus, so key presses go to it first; without the filter the dialog could not
  // take F8 before it.
  grid_->installEventFilter(this);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TCmCloseForm::Open(int group) {
  group_ = group;
  exec();
}

void TCmCloseForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A group that cannot be found leaves both labels empty instead of showing the previous group's
  // text.
  const CommonType* g = io_.Groups.Find(group_);
  lesson_->setText(g != nullptr ? Q(LessonOfGroup(io_, group_) + " - " + std::to_string(g->GroupNo))
                                : QString());
  teacher_->setText(g != nullptr ? Q(TeacherName(io_, g->Teacher)) : QString());
  // The shape comes before SetCurrent, because the cell made current must already exist.
  grid_->SetShape(HourGridRows(io_), {50, 75});
  grid_->SetRowHeights(18, 18);
  grid_->SetCurrent(1, 1);
  grid_->setFocus();
  status_->clear();
}

bool TCmCloseForm::eventFilter(QObject* obj, QEvent* e) {
  // Returning true keeps F8 from the grid's own key handling; other events go on as usual.
  if (obj == grid_ && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
    ToggleCurrent();
    return true;
  }
  return QDialog::eventFilter(obj, e);
}

void TCmCloseForm::ToggleCurrent() {
  if (ToggleHourOpen(io_, group_, grid_->CurrentRow(), all_->isChecked())) {
    status_->clear();
    grid_->Repaint();
    return;
  }
  const CommonType* g = io_.Groups.Find(group_);
  // With the box ticked, the toggle needs a teacher whose groups it can follow. Teacher 0 means
  // the group has none, and the message says so.
  if (g != nullptr && g->Teacher == 0 && all_->isChecked()) status_->setText(kNoTeacherToToggle);
}

}  // namespace tabloria
