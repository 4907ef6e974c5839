// TGridExcForm: "YAZDIR", a student list written to a workbook, one row per student (number,
// name, class, weekly load). The screen that shows the list hands over a copy of its list view.
#pragma once

#include "data/list_view.h"
#include "screens/print/workbook_screen.h"

namespace tabloria {

class TGridExcForm : public TWorkbookScreen {
  Q_OBJECT
 public:
  explicit TGridExcForm(TIOObj& io, QWidget* parent = nullptr);

  // The students to write, in the view's row order; the screen keeps its own copy.
  void SetList(const TViewObj& view) { list_ = view; }
  const TViewObj& List() const { return list_; }

 protected:
  void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) override;

 private:
  TViewObj list_;
};

}  // namespace tabloria
