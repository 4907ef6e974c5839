#include "screens/school/week_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "screens/kit/form_kit.h"
#include "screens/kit/style.h"

namespace tabloria {
namespace {

// Only the shape: the delegate asks the grid for each cell's look.
class WeekModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& = {}) const override { return kWeekGridRows; }
  int columnCount(const QModelIndex& = {}) const override { return kWeekGridColumns; }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  void Repaint() { emit dataChanged(index(0, 0), index(kWeekGridRows - 1, kWeekGridColumns - 1)); }
};

class WeekDelegate : public QStyledItemDelegate {
 public:
  explicit WeekDelegate(TWeekGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const CellLook cell = grid_->LookAt(index.row(), index.column());
    const CellLook look = cell.selected ? SelectionLook(cell, true) : cell;
    p->save();
    p->fillRect(option.rect, ToQt(look.background));
    p->setPen(ToQt(look.foreground));
    p->setClipRect(option.rect);
    p->drawText(option.rect.adjusted(look.x, look.y, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                Q(look.text));
    p->restore();
    if (grid_->currentIndex() == index && grid_->hasFocus()) DrawCurrentFrame(*p, option.rect);
  }

 private:
  TWeekGrid* grid_;
};

}  // namespace

TWeekGrid::TWeekGrid(const TEngine& engine, WeekHolder holder, QWidget* parent)
    : QTableView(parent), engine_(engine) {
  subject_.holder = holder;
  setObjectName("Grid");
  setModel(new WeekModel(this));
  setItemDelegate(new WeekDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(kWeekGridColumnWidth);
  for (int c = 0; c < kWeekGridColumns; ++c) setColumnWidth(c, kWeekGridColumnWidth);
  verticalHeader()->setDefaultSectionSize(20);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // "S-10" and above must fit the 20-pixel columns after the 2-pixel text offset.
  QFont font("Arial");
  font.setPixelSize(8);
  setFont(font);
  const int frame = 2 * frameWidth();
  setFixedSize(kWeekGridColumns * kWeekGridColumnWidth + frame, kWeekGridRows * 20 + frame);
}

void TWeekGrid::ShowFor(int holder_no, int group) {
  subject_.holder_no = holder_no;
  subject_.group = group;
  static_cast<WeekModel*>(model())->Repaint();
  viewport()->update();
}

CellLook TWeekGrid::LookAt(int row, int column) const {
  return WeekGridLook(engine_, subject_, row, column);
}

}  // namespace tabloria
