// TListModel: the table model behind a list grid. Every cell is what ListCellLook decides for the
// screen's view and the program's records; row 0 is the header row, which the grid shows above
// its body. The TIOObj and the view belong to the screen; the model only reads them.
#pragma once

#include <QAbstractTableModel>

#include "data/io_obj.h"
#include "data/list_cell.h"
#include "data/list_view.h"

namespace tabloria {

class TListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TListModel(const TIOObj& io, const TViewObj& view, QObject* parent = nullptr);

  const TIOObj& io() const { return io_; }
  const TViewObj& view() const { return view_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void SetColumnCount(int columns);
  // Tells the grid that the view's rows changed.
  void Reset();

  CellLook Look(int row, int column) const;

 private:
  const TIOObj& io_;
  const TViewObj& view_;
  int columns_ = 0;
};

}  // namespace tabloria
