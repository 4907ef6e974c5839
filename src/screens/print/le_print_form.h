// TLePrintForm: "DERS SEÇİM ÇİZELGESİ", every student against every lesson with the choices
// marked and the totals per student and per lesson.
#pragma once

#include "screens/print/workbook_screen.h"

namespace tabloria {

class TLePrintForm : public TWorkbookScreen {
  Q_OBJECT
 public:
  explicit TLePrintForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) override;
  void showEvent(QShowEvent* e) override;
};

}  // namespace tabloria
