// TExportForm ("VELMORAT'E AKTAR"): shows the six export checks, each black when it is fine and
// red when not, and writes the finished elective timetable into the sibling product's files
// when all six are fine.
#pragma once

#include <QDialog>
#include <array>

#include "data/io_obj.h"
#include "engine/engine.h"

class QLabel;
class QPushButton;

namespace tabloria {

class TExportForm : public QDialog {
  Q_OBJECT
 public:
  TExportForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Verdict 1..6.
  QLabel* Verdict(int k) const { return verdicts_[k - 1]; }
  QPushButton* ExportBtn() const { return export_; }
  QPushButton* CloseBtn() const { return close_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Check();
  void RunExport();

  TIOObj& io_;
  TEngine& engine_;
  std::array<QLabel*, 6> verdicts_{};
  QPushButton *export_, *close_;
};

}  // namespace tabloria
