/*
 * Paints a grid whose cells are worked out on demand. TLookModel holds only the row and column
 * counts and asks the look function for a cell each time; TLookDelegate paints the answer, and
 * TLookGrid sets up the view around them. No cell is stored, so the model cannot announce a
 * changed one: the owner has to call Repaint when the data behind the look function change.
 */
#include "screens/prep/look_grid.h"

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

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Taken whole from the model, because data() passes on only text and colours, not bold,
    // header, hour line or selection.
    const TableCellLook cell = grid_->lookModel()->Look(index.row(), index.column());
    const CellLook look = cell.look.selected ? SelectionLook(cell.look, true) : cell.look;
    const QRect r = option.rect;
    // Pen, font and clip are put back afterwards, so they do not leak into the next cell. The
    // frame is drawn after the restore, on top of the hour lines and free of the clip.
    painter->save();
    painter->fillRect(r, ToQt(look.background));
    QFont font = grid_->font();
    font.setBold(look.bold);
    painter->setFont(font);
    painter->setPen(ToQt(look.foreground));
    const QString text = QString::fromStdString(look.text);
    const int flags = Qt::AlignVCenter | (look.header ? Qt::AlignHCenter : Qt::AlignLeft);
    painter->setClipRect(r);
    painter->drawText(r.adjusted(look.header ? 0 : kLookTextInset, 0, 0, 0), flags, text);
    if (grid_->hour_lines()) {
      painter->setPen(QPen(Qt::blue, 1));
      painter->drawLine(r.topRight(), r.bottomRight());
      if (cell.hour_line) painter->drawLine(r.topLeft(), r.topRight());
    }
    painter->restore();
    if (Framed(index)) DrawCurrentFrame(*painter, r);
  }

 private:
  bool Framed(const QModelIndex& index) const {
    const QModelIndex current = grid_->currentIndex();
    // Row 0 is the header and never gets a frame. With the current cell at row 3, column 2,
    // frame_row frames each cell of row 3; without it, only column 2 is framed.
    if (!current.isValid() || index.row() != current.row() || index.row() == 0) return false;
    return grid_->frame_row() || index.column() == current.column();
  }

  TLookGrid* grid_;
};

}  // namespace

QVariant TLookModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const CellLook look = look_(index.row(), index.column()).look;
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(look.text);
    case Qt::BackgroundRole:
      return ToQt(look.background);
    case Qt::ForegroundRole:
      return ToQt(look.foreground);
    default:
      return {};
  }
}

void TLookModel::SetShape(int rows, int columns) {
  // The reset makes attached views drop what they know of the old shape, including the current
  // cell, which is why TLookGrid::SetShape notes it beforehand.
  beginResetModel();
  rows_ = rows;
  columns_ = columns;
  endResetModel();
}

TLookGrid::TLookGrid(const char* name, TLookModel::LookFn look, bool frame_row, bool hour_lines,
                     QWidget* parent)
    : QTableView(parent),
      model_(new TLookModel(std::move(look), this)),
      frame_row_(frame_row),
      hour_lines_(hour_lines) {
  setObjectName(name);
  // The view has no selection model until the model is set, so the connection to currentChanged
  // must come after this.
  setModel(model_);
  setItemDelegate(new TLookDelegate(this));
  // Selected cells are marked by the look function, so Qt's own selection is off; the current cell
  // still moves.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row 0 and column 0 are painted by the look; row 0 stays in view above the body.
  header_ = FreezeHeaderRow(this, verticalHeader()->defaultSectionSize());
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(10);
  horizontalHeader()->setMinimumSectionSize(10);
  setShowGrid(!hour_lines);
  setFont(QFont("Arial", 8));
  // The frame follows the current cell: repaint when it moves.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, viewport(),
          qOverload<>(&QWidget::update));
}

void TLookGrid::SetShape(int rows, const std::vector<int>& widths) {
  const int keep_row = CurrentRow(), keep_column = currentIndex().column();
  model_->SetShape(rows, static_cast<int>(widths.size()));
  int c = 0;
  for (int w : widths) setColumnWidth(c++, w);
  // Row 0 cannot be current here. Shrinking from 9 rows to 6 moves current row 8 to 5; with no
  // current cell, row 0 and column -1 become row 1 and column 0. With only a header row there is
  // no body row to choose, and clamp would get an upper bound below its lower one.
  if (rows > 1) SetCurrent(std::clamp(keep_row, 1, rows - 1), std::max(keep_column, 0));
}

void TLookGrid::SetRowHeights(int header, int body) {
  header_->SetRowHeight(header);
  verticalHeader()->setDefaultSectionSize(body);
}

void TLookGrid::Repaint() {
  // A table view draws its cells on the viewport, so that is the widget to update, not the view.
  viewport()->update();
}

void TLookGrid::SetCurrent(int row, int column) {
  // A position outside the shape gives an invalid index, which leaves no cell current.
  setCurrentIndex(model_->index(row, column));
}

}  // namespace tabloria
