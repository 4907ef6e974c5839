/*
 * Paints a table whose cells come from a look function asked again at every paint; the model
 * stores just that function and the shape. For each cell the delegate fetches the look, has the
 * grid turn it into the selection look where due, and then adds lines and frame. Because the
 * function reads state outside the grid, a change there needs Repaint, and a change of size needs
 * SetShape.
 */
#include "screens/kit/look_grid.h"

#include <algorithm>

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "screens/kit/list_grid.h"
#include "screens/kit/style.h"

namespace tabloria {
namespace {

class TLookDelegate : public QStyledItemDelegate {
 public:
  explicit TLookDelegate(TLookGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // Asks the model's Look directly because data() passes on only the inner look and drops
  // hour_line. The lines and the frame come after PaintCell so that the cell's background doesn't
  // cover them.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    const TableCellLook cell = grid_->lookModel()->Look(index.row(), index.column());
    PaintCell(*painter, r, grid_->PaintedLook(index, cell.look), grid_->font(),
              grid_->options().text);
    if (grid_->options().hour_lines) {
      // The view uses one painter for many cells, so the blue pen must not outlive this one.
      painter->save();
      painter->setPen(QPen(Qt::blue, 1));
      painter->drawLine(r.topRight(), r.bottomRight());
      if (cell.hour_line) painter->drawLine(r.topLeft(), r.topRight());
      painter->restore();
    }
    if (grid_->Framed(index)) DrawCurrentFrame(*painter, r);
  }

 private:
  TLookGrid* grid_;
};

}  // namespace

QVariant TLookModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(look_(index.row(), index.column()).look, role);
}

void TLookModel::SetShape(int rows, int columns) {
  beginResetModel();
  rows_ = rows;
  columns_ = columns;
  endResetModel();
}

TLookGrid::TLookGrid(const char* name, TLookModel::LookFn look, const LookGridOptions& options,
                     QWidget* parent)
    : QTableView(parent), model_(new TLookModel(std::move(look), this)), options_(options) {
  setObjectName(name);
  // The model goes in first: FreezeHeaderRow requires it, and the selection model connected below
  // is created by setModel.
  setModel(model_);
  setItemDelegate(new TLookDelegate(this));
  // Qt's own selection stays off; the highlighted row is worked out from the current index in
  // PaintedLook.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row 0 and column 0 are painted by the look.
  if (options_.header_row) {
    header_ = FreezeHeaderRow(this, verticalHeader()->defaultSectionSize());
  } else {
    horizontalHeader()->hide();
  }
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(10);
  horizontalHeader()->setMinimumSectionSize(10);
  setShowGrid(!options_.hour_lines);
  setFont(QFont("Arial", 8));
  // The current cell's frame or selection moves with it: repaint when it does.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, viewport(),
          qOverload<>(&QWidget::update));
}

void TLookGrid::SetShape(int rows, const std::vector<int>& widths) {
  // The model reset clears the current index, so the place is read beforehand. If row 9 was
  // current and the table shrinks to 6 rows, row 5 becomes current; with no earlier place it is
  // row 1, column 0. A table of one row or none gets no current cell, and std::clamp would have no
  // valid range there.
  const int keep_row = CurrentRow(), keep_column = currentIndex().column();
  model_->SetShape(rows, static_cast<int>(widths.size()));
  int c = 0;
  for (int w : widths) setColumnWidth(c++, w);
  if (rows > 1) SetCurrent(std::clamp(keep_row, 1, rows - 1), std::max(keep_column, 0));
}

void TLookGrid::SetRowHeights(int header, int body) {
  // Without a frozen header, row 0 is an ordinary row and takes the body height.
  if (header_ != nullptr) header_->SetRowHeight(header);
  verticalHeader()->setDefaultSectionSize(body);
}

void TLookGrid::Repaint() {
  viewport()->update();
}

void TLookGrid::SetCurrent(int row, int column) {
  setCurrentIndex(model_->index(row, column));
}

CellLook TLookGrid::PaintedLook(const QModelIndex& index, const CellLook& look) const {
  const QModelIndex current = currentIndex();
  // Row 0 never gets the selected-row look here, even when it scrolls as a body row; Framed leaves
  // it out only when it is frozen.
  const bool selected_row = options_.current == CurrentMark::SelectRow && current.isValid() &&
                            index.row() >= 1 && index.row() == current.row();
  return ShownLook(look, selected_row, hasFocus());
}

bool TLookGrid::Framed(const QModelIndex& index) const {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || index.row() != current.row()) return false;
  if (options_.header_row && index.row() == 0) return false;
  // The row already matches, so only the column and the focus remain to be tested.
  switch (options_.current) {
    case CurrentMark::FrameRow:
      return true;
    case CurrentMark::FrameCell:
      return index.column() == current.column();
    case CurrentMark::FrameFocusedCell:
      return index.column() == current.column() && hasFocus();
    case CurrentMark::SelectRow:
      return false;
  }
  return false;
}

}  // namespace tabloria
