#include "screens/kit/list_grid.h"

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
    : QTableView(parent), io_(io), view_(view), model_(new TListModel(io, view, this)) {
  setModel(model_);
  setItemDelegate(new TListCellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->hide();  // row 0 is the header row, painted like the body
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  setShowGrid(true);
  setFont(QFont("Arial", 8));
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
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
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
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

void TListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  CellState state;
  state.selected = (option.state & QStyle::State_Selected) != 0;
  state.focused = grid_->hasFocus();
  const CellLook look = grid_->listModel()->Look(index.row(), index.column(), state);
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
