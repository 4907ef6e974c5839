// TLookGrid: a fixed-shape grid of the preparation screen (hour × class grid, week map, hour
// restrictions) that paints each cell as a look function of the core decides (the cells it shows
// selected in the kit's selection look), with blue hour lines and the kit's frame around the
// current row or cell; its header row stays in view. The function's data belong to the screen.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "engine/table_cell_look.h"

namespace tabloria {

class TGridHeader;

// Where a body cell's text starts, from the cell's left edge.
inline constexpr int kLookTextInset = 3;

class TLookModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using LookFn = std::function<TableCellLook(int row, int column)>;
  TLookModel(LookFn look, QObject* parent) : QAbstractTableModel(parent), look_(std::move(look)) {}

  int rowCount(const QModelIndex& = {}) const override { return rows_; }
  int columnCount(const QModelIndex& = {}) const override { return columns_; }
  // Text, background and foreground of the cell, as the look function says.
  QVariant data(const QModelIndex& index, int role) const override;

  TableCellLook Look(int row, int column) const { return look_(row, column); }
  void SetShape(int rows, int columns);

 private:
  LookFn look_;
  int rows_ = 0, columns_ = 0;
};

class TLookGrid : public QTableView {
  Q_OBJECT
 public:
  // frame_row: the yellow frame goes round the current row (else the current cell); hour_lines:
  // blue lines along each hour's top and every cell's right edge.
  TLookGrid(const char* name, TLookModel::LookFn look, bool frame_row, bool hour_lines,
            QWidget* parent);

  TLookModel* lookModel() const { return model_; }
  // Row count (the header row included) and column widths; keeps the current cell in range.
  void SetShape(int rows, const std::vector<int>& widths);
  void SetRowHeights(int header, int body);
  // Repaints every cell (the look depends on state outside the grid).
  void Repaint();
  int CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : 0; }
  void SetCurrent(int row, int column = 0);

  bool frame_row() const { return frame_row_; }
  bool hour_lines() const { return hour_lines_; }

 private:
  TLookModel* model_;
  TGridHeader* header_;
  bool frame_row_, hour_lines_;
};

}  // namespace tabloria
