/*
 * Shows a TViewObj as a table whose row 0 is a painted header, so body row n stands for view row n
 * and the row numbers need no shifting. The table holds no cell items: TListCellDelegate asks
 * ListCellLook for each cell at paint time, so changed data needs a repaint, and a changed row
 * count needs Refresh. Moves of the current row leave as currentNoChanged with the record number.
 * The search box, once SetSearch has made it, feeds typed text to find_ and selects the record it
 * returns.
 */
#include "screens/list_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "common/text.h"
#include "data/list_cell.h"

namespace tabloria {
namespace {

QColor ToQt(const Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

}  // namespace

TListGrid::TListGrid(const TIOObj& io, TViewObj& view, QWidget* parent)
    : QTableWidget(parent), io_(io), view_(view) {
  setItemDelegate(new TListCellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->hide();  // row 0 is the header row, painted like the body
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  setShowGrid(true);
  QFont f("Arial", 8);
  setFont(f);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // The header row can't stay current. setCurrentCell runs this handler again with row 1, and
    // that inner call emits the signal, so this one returns without it.
    if (row == 0 && rowCount() > 1) {
      setCurrentCell(1, 0);
      return;
    }
    emit currentNoChanged(CurrentNo());
  });
}

void TListGrid::SetColumnWidths(std::initializer_list<int> widths) {
  setColumnCount(static_cast<int>(widths.size()));
  int c = 0;
  for (int w : widths) setColumnWidth(c++, w);
}

void TListGrid::Refresh() {
  // Read before setRowCount, which may move the current row. The position is kept, not the record:
  // with row 5 current and 3 rows left, the clamp gives row 3.
  const int keep = CurrentRowIndex();
  setRowCount(GridRows(view_.RowCount()));
  if (view_.RowCount() > 0) SetCurrentRowIndex(keep < 1 ? 1 : keep);
  viewport()->update();
  // Sent even when the row number stays the same, since another record may now stand there.
  emit currentNoChanged(CurrentNo());
}

int TListGrid::CurrentNo() const {
  return view_.RowCount() == 0 ? 0 : view_.RecordAt(currentRow() < 1 ? 1 : currentRow());
}

void TListGrid::SetCurrentRowIndex(int row) {
  if (view_.RowCount() == 0) return;
  row = std::clamp(row, 1, view_.RowCount());
  setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn());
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
  // A later call only replaces find_; the box and its connections are made once.
  if (search_ != nullptr) return;
  search_ = new QLineEdit(this);
  search_->setObjectName("SearchEd");
  search_->hide();
  search_->installEventFilter(this);
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString upper = QString::fromStdString(TurkishUpper(t.toStdString()));
    // setText does not emit textEdited, so this handler does not call itself.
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
    search_->setGeometry(2, height() - 24, std::min(width() - 4, 200), 22);
    search_->show();
    search_->setFocus();
    search_->setText(QString());
    search_->insert(e->text());
    // insert does not emit textEdited either, so the signal is sent by hand to search for the
    // first letter.
    emit search_->textEdited(search_->text());
    return;
  }
  QTableWidget::keyPressEvent(e);
}

bool TListGrid::eventFilter(QObject* obj, QEvent* e) {
  if (obj == search_) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        search_->hide();
        setFocus();
        emit currentNoChanged(CurrentNo());
        // Consumed here, so that Enter closes the box without also reaching the grid as
        // enterPressed.
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      search_->hide();
    }
  }
  return QTableWidget::eventFilter(obj, e);
}

void TListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  CellState state;
  state.selected = (option.state & QStyle::State_Selected) != 0;
  state.focused = grid_->hasFocus();
  const CellLook look =
      ListCellLook(grid_->io(), grid_->view(), index.row(), index.column(), state);
  painter->save();
  painter->fillRect(option.rect, ToQt(look.background));
  QFont font = grid_->font();
  font.setBold(look.bold);
  painter->setFont(font);
  painter->setPen(ToQt(look.foreground));
  const QString text = QString::fromStdString(look.text);
  const QFontMetrics fm(font);
  const int x = look.header ? HeaderTextX(option.rect.width(), fm.horizontalAdvance(text)) : look.x;
  painter->setClipRect(option.rect);
  painter->drawText(option.rect.adjusted(x, look.y, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
  painter->restore();
}

}  // namespace tabloria
