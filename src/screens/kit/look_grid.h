// TLookGrid: the kit's fixed-shape grid beside the list grid: a QTableView whose every cell is
// what a look function of the core decides (the hour × class grid and week map of the preparation
// screen, the hour restrictions, the assignment screens' week, a student's earlier lessons). It
// shows the cells the look marks selected in the kit's selection look and the current cell or row
// as its options say. The function's data belong to the screen.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "engine/table_cell_look.h"
#include "screens/kit/cell_painter.h"

namespace tabloria {

class TGridHeader;

// How the grid shows its current place.
enum class CurrentMark {
  FrameCell,         // the kit's frame round the current cell
  FrameRow,          // the kit's frame round the current row
  FrameFocusedCell,  // the frame round the current cell while the grid has the focus
  SelectRow,         // the current row in the selection look, pale without the focus, as a list
};

struct LookGridOptions {
  CurrentMark current = CurrentMark::FrameCell;
  // Blue lines along every cell's right edge and along the top of a look's hour_line, in place
  // of the grid lines.
  bool hour_lines = false;
  // Row 0 stays in view above the body (else it scrolls with it, as a body row).
  bool header_row = true;
  CellText text = CellText::Middle;
};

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
  TLookGrid(const char* name, TLookModel::LookFn look, const LookGridOptions& options,
            QWidget* parent);

  TLookModel* lookModel() const { return model_; }
  const LookGridOptions& options() const { return options_; }
  // Row count (the header row included) and column widths; keeps the current cell in range.
  void SetShape(int rows, const std::vector<int>& widths);
  void SetRowHeights(int header, int body);
  // Repaints every cell (the look depends on state outside the grid).
  void Repaint();
  int CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : 0; }
  void SetCurrent(int row, int column = 0);

  // The look cell index is painted in: look (the look function's), in the selection look where
  // the look or the current row asks for it.
  CellLook PaintedLook(const QModelIndex& index, const CellLook& look) const;
  // Whether the kit's frame goes round cell index.
  bool Framed(const QModelIndex& index) const;

 private:
  TLookModel* model_;
  TGridHeader* header_ = nullptr;
  LookGridOptions options_;
};

}  // namespace tabloria
