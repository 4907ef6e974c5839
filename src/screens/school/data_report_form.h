// TDataReportForm ("VERİ ALMA RAPORU"): runs the class workbook import when it opens and lists the
// students it added, those whose class it changed, and the students of the classes read that no
// workbook holds, which the user may delete here once the import has ended.
#pragma once

#include <QDialog>
#include <QtGlobal>
#include <vector>

#include "data/io_obj.h"
#include "data/list_view.h"

class QLabel;
class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TDataReportForm : public QDialog {
  Q_OBJECT
 public:
  TDataReportForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  int S2No() const { return s2_no_; }
  TListGrid* AddedGrid() const { return added_; }
  TListGrid* MissingGrid() const { return missing_; }
  TListGrid* MovedGrid() const { return moved_; }
  QLabel* AddedCount() const { return counts_[0]; }
  QLabel* MissingCount() const { return counts_[1]; }
  QLabel* MovedCount() const { return counts_[2]; }
  QPushButton* DeleteBtn() const { return delete_; }
  // How old the last pump of the import must be before window events run again (tests: 0).
  void SetPumpEvery(qint64 ms) { pump_every_ms_ = ms; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RunImport();
  void RebuildMissing();
  void TakeMissing();
  void DeleteMissing();
  void ShowCounts();

  TIOObj& io_;
  TEngine& engine_;
  TViewObj s1_obj_, s2_obj_, s3_obj_;
  TListGrid *added_, *missing_, *moved_;
  QLabel* counts_[3];
  QLabel* wait_;
  QPushButton *delete_, *close_;
  std::vector<int> missing_list_;  // as the import found them; deleted ones drop out
  int s2_no_ = 0;
  bool running_ = false;  // the import reads or applies: "Sil" stays off
  qint64 pump_every_ms_ = 30;
};

}  // namespace tabloria
