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

  // Shows the screen on the students to write, in the view's row order; it keeps its own copy.
  void Open(const TViewObj& view) {
    list_ = view;
    exec();
  }
  const TViewObj& List() const { return list_; }

 protected:
  void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) override;

 private:
  TViewObj list_;
};

}  // namespace tabloria
