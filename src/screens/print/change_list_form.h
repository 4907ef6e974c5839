// TChangeListForm: "DEĞİŞİKLİK LİSTESİ", the office's workbook of every person whose programme
// changed since it was handed out, the old and the new programme side by side.
#pragma once

#include "screens/print/workbook_screen.h"

namespace tabloria {

class TChangeListForm : public TWorkbookScreen {
  Q_OBJECT
 public:
  explicit TChangeListForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) override;
};

}  // namespace tabloria
