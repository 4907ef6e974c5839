/*
 * Shows a model whose row 0 holds the captions: that row is hidden in the body and painted by the
 * header through the same delegate, so visible rows count from 1, like those of view_. Once
 * SetSearch has been called, a printable key opens the search box; find_ turns its text into a
 * record number and SelectByNumber moves there. Showing or hiding the box resizes the header, and
 * updateGeometries places the box in the room gained.
 */
#include "screens/kit/list_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "common/text.h"
#include "data/list_cell.h"
#include "screens/kit/cell_painter.h"
#include "screens/kit/style.h"

namespace tabloria {
namespace {

// Serves as both the room added to the header and the box's height; if they differed, the box
// would overlap the body or leave a gap.
constexpr int kSearchHeight = 22;

}  // namespace

TGridHeader::TGridHeader(QTableView* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
  setSectionResizeMode(QHeaderView::Fixed);
  setSectionsClickable(false);
  setHighlightSections(false);
  setFixedHeight(row_height_);
}

void TGridHeader::SetRowHeight(int height) {
  row_height_ = height;
  setFixedHeight(row_height_ + room_below_);
}

void TGridHeader::SetRoomBelow(int height) {
  room_below_ = height;
  setFixedHeight(row_height_ + room_below_);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  const QAbstractItemModel* m = grid_->model();
  if (!rect.isValid() || m == nullptr || m->rowCount() == 0) return;
  QStyleOptionViewItem option;
  option.initFrom(grid_);
  option.state &= ~QStyle::State_HasFocus;
  option.font = grid_->font();
  option.rect = QRect(rect.left(), rect.top(), rect.width(), row_height_);
  grid_->itemDelegate()->paint(painter, option, m->index(0, logical));
  if (!grid_->showGrid()) return;
  // The lines the grid draws between its cells.
  const QColor line = QColor::fromRgba(
      static_cast<QRgb>(grid_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid_)));
  painter->save();
  painter->setPen(line);
  painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

TGridHeader* FreezeHeaderRow(QTableView* grid, int height) {
  auto* header = new TGridHeader(grid);
  header->SetRowHeight(height);
  grid->setHorizontalHeader(header);
  header->show();
  auto hide_row = [grid] {
    if (grid->model()->rowCount() > 0) grid->setRowHidden(0, true);
  };
  // The grid's model must be set before this. Its row sections are rebuilt on a model reset, which
  // loses the hidden state, so row 0 is hidden again each time.
  QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, hide_row);
  hide_row();
  return header;
}

TListGrid::TListGrid(const TIOObj& io, TViewObj& view, QWidget* parent)
    : QTableView(parent), io_(io), view_(view), model_(new TListModel(io, view, this)) {
  setModel(model_);
  setItemDelegate(new TListCellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the screen's buttons; the arrow keys move in the grid.
  setTabKeyNavigation(false);
  header_ = FreezeHeaderRow(this, kListRowHeight);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kListRowHeight);
  setShowGrid(true);
  setFont(QFont("Arial", 8));
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // Row 0 is hidden but can still be made current. Moving to row 1 fires this slot again
            // and that inner call emits, so the outer one returns without announcing the caption
            // row.
            if (current.row() == 0 && rowCount() > 1) {
              SetCurrentRowIndex(1);
              return;
            }
            emit currentNoChanged(CurrentNo());
          });
}

TListGrid* MakeListGrid(const TIOObj& io, TViewObj& view, const char* name,
                        std::initializer_list<int> widths, QWidget* parent) {
  auto* grid = new TListGrid(io, view, parent);
  grid->setObjectName(name);
  grid->SetColumnWidths(widths);
  return grid;
}

void TListGrid::SetColumnWidths(std::initializer_list<int> widths) {
  model_->SetColumnCount(static_cast<int>(widths.size()));
  int c = 0;
  for (int w : widths) setColumnWidth(c++, w);
}

void TListGrid::SetRowHeight(int height) {
  header_->SetRowHeight(height);
  verticalHeader()->setDefaultSectionSize(height);
}

// The position is read first because a model reset clears the current index. It is kept by row,
// not by record: with row 7 current and 5 rows left the clamp gives 5, and with no current row it
// gives 1. The closing emit covers a row that now holds another record, and reports 0 for an empty
// list.
void TListGrid::Refresh() {
  const int keep = CurrentRowIndex();
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  model_->Reset();
  if (view_.RowCount() > 0) {
    const int row = std::clamp(keep < 1 ? 1 : keep, 1, view_.RowCount());
    setCurrentIndex(model_->index(row, column));
  }
  viewport()->update();
  emit currentNoChanged(CurrentNo());
}

int TListGrid::CurrentRowIndex() const {
  const int row = currentIndex().row();
  return row < 1 ? 0 : row;
}

// With no current row this falls back to the first row's record, whereas CurrentRowIndex returns
// 0. An empty list gives 0 in both.
int TListGrid::CurrentNo() const {
  const int row = currentIndex().row();
  return view_.RowCount() == 0 ? 0 : view_.RecordAt(row < 1 ? 1 : row);
}

void TListGrid::SetCurrentRowIndex(int row) {
  if (view_.RowCount() == 0) return;
  row = std::clamp(row, 1, view_.RowCount());
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(model_->index(row, column));
}

bool TListGrid::SelectByNumber(int no) {
  const int row = view_.RowOf(no);
  if (row == 0) return false;
  SetCurrentRowIndex(row);
  viewport()->update();
  emit currentNoChanged(CurrentNo());
  return true;
}

void TListGrid::SetSearch(std::function<int(const std::string&)> find) {
  find_ = std::move(find);
  if (search_ != nullptr) return;
  search_ = new QLineEdit(this);
  search_->setObjectName("SearchEd");
  search_->hide();
  search_->installEventFilter(this);
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString upper = QString::fromStdString(TurkishUpper(t.toStdString()));
    // setText does not emit textEdited, so writing back the upper-case text does not run this slot
    // again.
    if (upper != t) search_->setText(upper);
    if (const int no = find_(upper.toStdString()); no != 0) SelectByNumber(no);
  });
}

void TListGrid::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  if (search_ != nullptr && !e->text().isEmpty() && e->text()[0].isPrint()) {
    if (search_->isVisible()) {
      search_->hide();
      return;
    }
    search_->show();
    search_->setFocus();
    search_->setText(QString());
    // The key that opened the box becomes its first character, and textEdited starts the search
    // with it at once: pressing k looks for K.
    search_->insert(e->text());
    emit search_->textEdited(search_->text());
    return;
  }
  // Function keys and Escape belong to the screen.
  if ((e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) || e->key() == Qt::Key_Escape) {
    e->ignore();
    return;
  }
  QTableView::keyPressEvent(e);
}

bool TListGrid::eventFilter(QObject* obj, QEvent* e) {
  if (obj == search_) {
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
      MakeRoomForSearch(e->type() == QEvent::Show);
    } else if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // Returning true keeps the key from travelling on to the grid, where Enter would emit
      // enterPressed. The row found stays current after either key; Enter announces it again,
      // Escape does not.
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        search_->hide();
        setFocus();
        emit currentNoChanged(CurrentNo());
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        search_->hide();
        setFocus();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      search_->hide();
    }
  }
  return QTableView::eventFilter(obj, e);
}

void TListGrid::MakeRoomForSearch(bool room) {
  header_->SetRoomBelow(room ? kSearchHeight : 0);
  // The header's height has to be set first, since the body is laid out from it. Opening the box
  // takes 22 pixels from the body, which can push the current row out of view, hence the scroll.
  updateGeometries();
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

void TListGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (search_ == nullptr || search_->isHidden()) return;
  // Under the captions, in the room the header made: the body starts below it.
  const QRect h = header_->geometry();
  // The base call above has already placed the header. With a row height of 18 the box starts 18
  // pixels below the header's top and ends at 40, where the body begins.
  search_->setGeometry(h.left(), h.top() + header_->RowHeight(), h.width(), kSearchHeight);
}

void TListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The header's captions come through here too, as row 0. While the search box has the focus,
  // hasFocus is false for the grid, so a selected row gets the look of an unfocused grid.
  const CellLook look = ShownLook(grid_->listModel()->Look(index.row(), index.column()),
                                  (option.state & QStyle::State_Selected) != 0, grid_->hasFocus());
  PaintCell(*painter, option.rect, look, grid_->font(), CellText::AtOffsets);
}

}  // namespace tabloria
