// TSuperExcForm: "EXCEL'E AKTAR", the timetable workbook — the weekly timetable, one page per
// group with its students and one notice per class. A whole workbook hands every programme out:
// it is recorded as published and the program saved.
#pragma once

#include "screens/print/workbook_screen.h"

namespace tabloria {

class TSuperExcForm : public TWorkbookScreen {
  Q_OBJECT
 public:
  explicit TSuperExcForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) override;
  std::string Caution() const override;
  void Exported() override;
};

}  // namespace tabloria
