// TCnPrintForm: "DEVAMSIZLIK ÇİZELGELERİ", one attendance page per elective group for the month
// typed in Edit1 (upper-cased as typed, at most 30 characters).
#pragma once

#include "screens/print/workbook_screen.h"

class QLineEdit;

namespace tabloria {

class TCnPrintForm : public TWorkbookScreen {
  Q_OBJECT
 public:
  explicit TCnPrintForm(TIOObj& io, QWidget* parent = nullptr);

  QLineEdit* MonthEd() const { return month_; }

 protected:
  void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) override;
  void showEvent(QShowEvent* e) override;

 private:
  QLineEdit* month_;
};

}  // namespace tabloria
