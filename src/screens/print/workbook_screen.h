// TWorkbookScreen: the frame of the Excel export screens. "Excel'e Aktar" asks for the file,
// runs the screen's export in a run panel (counter "Sayfa", running time, "Durdur") with the
// buttons disabled, and ends with "Aktarma Tamamlandı" and then any error. A stopped run leaves
// no file. Each screen adds its own fields above the buttons and says what it exports.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "data/io_obj.h"
#include "output/run_hooks.h"

class QPushButton;
class QVBoxLayout;

namespace tabloria {

class TRunPanel;

class TWorkbookScreen : public QDialog {
  Q_OBJECT
 public:
  QPushButton* ExcelBtn() const { return excel_; }
  QPushButton* CloseBtn() const { return close_; }
  TRunPanel* Panel() const { return panel_; }

  // Ignored while an export runs.
  void reject() override;

 protected:
  TWorkbookScreen(TIOObj& io, const char* class_name, const QString& caption, int height,
                  QWidget* parent);

  // Where a screen puts its own fields, above the run panel.
  QVBoxLayout* Body() const { return body_; }
  // Shows the counter as a run would start it.
  void ShowCounter(int pages);
  // Writes the workbook (one of the core's Export functions).
  virtual void Export(const std::filesystem::path& file, const WorkbookHooks& hooks) = 0;
  // What the user should know about the written workbook (a part left empty and why); "" for
  // nothing.
  virtual std::string Caution() const { return {}; }
  // After a whole, successful export, before "Aktarma Tamamlandı": what the workbook hands out is
  // recorded here.
  virtual void Exported() {}

  TIOObj& io_;

 private:
  void Run();

  QVBoxLayout* body_;
  TRunPanel* panel_;
  QPushButton* excel_;
  QPushButton* close_;
};

}  // namespace tabloria
