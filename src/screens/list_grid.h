// TListGrid: the owner-drawn list grid every data screen shows. It paints each cell as
// ListCellLook decides from the screen's TViewObj, keeps the current record in step with the
// current row, and offers the pop-up search box. The TIOObj and the view belong to the screen.
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "data/io_obj.h"
#include "data/list_view.h"

namespace tabloria {

class TListGrid : public QTableWidget {
  Q_OBJECT
 public:
  TListGrid(const TIOObj& io, TViewObj& view, QWidget* parent = nullptr);

  TViewObj& view() { return view_; }
  const TIOObj& io() const { return io_; }

  // Column widths left to right; also sets the column count.
  void SetColumnWidths(std::initializer_list<int> widths);
  // Sets the row count from the view (one blank body row when it is empty) and repaints.
  void Refresh();
  // Record No of the current row, 0 when the list is empty.
  int CurrentNo() const;
  int CurrentRowIndex() const { return currentRow() < 1 ? 0 : currentRow(); }
  // Makes body row r current (clamped to the rows there are).
  void SetCurrentRowIndex(int row);
  // Selects the first row showing that record; nothing changes when there is none.
  bool SelectByNumber(int no);

  // Search: given the typed text, the record to select (0 = none). Enables the pop-up box.
  void SetSearch(std::function<int(const std::string&)> find);
  QLineEdit* SearchBox() const { return search_; }

 signals:
  void currentNoChanged(int no);
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  const TIOObj& io_;
  TViewObj& view_;
  QLineEdit* search_ = nullptr;
  std::function<int(const std::string&)> find_;
};

// Paints list cells from ListCellLook.
class TListCellDelegate : public QStyledItemDelegate {
 public:
  explicit TListCellDelegate(TListGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  TListGrid* grid_;
};

}  // namespace tabloria
