// TListGrid: the list grid every data screen shows, a QTableView over a TListModel. It paints
// each cell as ListCellLook decides, keeps the current record in step with the current row, and
// offers the pop-up search box. The TIOObj and the view belong to the screen.
#pragma once

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "screens/kit/list_model.h"

namespace tabloria {

// The height of a list grid's header row and body rows.
inline constexpr int kListRowHeight = 18;

// The header row of a grid whose model's row 0 holds the captions, shown above the body so that
// it stays in view while the body scrolls. Each caption is painted by the grid's own delegate,
// exactly as the cell of row 0 would be; below the captions the header can make room for a box.
class TGridHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit TGridHeader(QTableView* grid);
  int RowHeight() const { return row_height_; }
  void SetRowHeight(int height);
  // Room under the captions (0: none), for a box the grid lays there.
  void SetRoomBelow(int height);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override;

 private:
  QTableView* grid_;
  int row_height_ = 18;
  int room_below_ = 0;
};

// Gives grid a TGridHeader of that height in place of its model's row 0, which leaves the body
// (again after every reset of the model). The grid's model must be set.
TGridHeader* FreezeHeaderRow(QTableView* grid, int height);

class TListGrid : public QTableView {
  Q_OBJECT
 public:
  TListGrid(const TIOObj& io, TViewObj& view, QWidget* parent = nullptr);

  TViewObj& view() { return view_; }
  const TIOObj& io() const { return io_; }
  TListModel* listModel() const { return model_; }

  // Column widths left to right; also sets the column count.
  void SetColumnWidths(std::initializer_list<int> widths);
  // Sets the row count from the view (one blank body row when it is empty) and repaints.
  void Refresh();
  // Rows of the grid: the header row and the body rows.
  int rowCount() const { return model_->rowCount(); }
  // Height of the header row and of every body row.
  void SetRowHeight(int height);
  // Record No of the current row, 0 when the list is empty.
  int CurrentNo() const;
  int CurrentRowIndex() const;
  // Makes body row r current (clamped to the rows there are).
  void SetCurrentRowIndex(int row);
  // Selects the first row showing that record; nothing changes when there is none.
  bool SelectByNumber(int no);

  // Search: given the typed text, the record to select (0 = none). Enables the pop-up box, which
  // opens under the header row while the body makes room for it, so that it covers no row.
  void SetSearch(std::function<int(const std::string&)> find);
  QLineEdit* SearchBox() const { return search_; }

 signals:
  void currentNoChanged(int no);
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;
  void updateGeometries() override;

 private:
  void MakeRoomForSearch(bool room);

  const TIOObj& io_;
  TViewObj& view_;
  TListModel* model_;
  TGridHeader* header_;
  QLineEdit* search_ = nullptr;
  std::function<int(const std::string&)> find_;
};

// A grid named name over view, with the given column widths, for screens that show several.
TListGrid* MakeListGrid(const TIOObj& io, TViewObj& view, const char* name,
                        std::initializer_list<int> widths, QWidget* parent);

// Paints list cells from the model's ListCellLook, with the selected and focused states.
class TListCellDelegate : public QStyledItemDelegate {
 public:
  explicit TListCellDelegate(TListGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  TListGrid* grid_;
};

}  // namespace tabloria
