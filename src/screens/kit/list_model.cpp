/*
 * Computes each cell afresh from the records and the view whenever Qt asks, holding no rows of its
 * own; only a model reset makes the grid take up a new row or column count.
 */
#include "screens/kit/list_model.h"

#include "common/text.h"
#include "screens/kit/cell_painter.h"

namespace tabloria {

TListModel::TListModel(const TIOObj& io, const TViewObj& view, QObject* parent)
    : QAbstractTableModel(parent), io_(io), view_(view) {}

int TListModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent gets 0 rows.
  return parent.isValid() ? 0 : GridRows(view_.RowCount());
}

int TListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

CellLook TListModel::Look(int row, int column) const {
  return ListCellLook(io_, view_, row, column);
}

QVariant TListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(Look(index.row(), index.column()), role);
}

void TListModel::SetColumnCount(int columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

void TListModel::Reset() {
  beginResetModel();
  endResetModel();
}

}  // namespace tabloria
