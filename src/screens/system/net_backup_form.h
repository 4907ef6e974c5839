// TfrmBackupManager ("Program Yedekleri"): the institution's backups in the object store; saves
// the open program as a new one, restores or deletes the selected one. In service mode the
// institution code is typed instead of taken from the catalogue. Closes with OK when a backup was
// restored. A program that did not open can only be restored, never saved to the store.
#pragma once

#include <QDialog>
#include <vector>

#include "backup/net_backup.h"
#include "backup/net_backup_order.h"
#include "data/io_obj.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace tabloria {

class TfrmBackupManager : public QDialog {
  Q_OBJECT
 public:
  // client is not owned and must outlive the screen.
  TfrmBackupManager(TIOObj& io, TAWS3ClientNetBackup& client, QWidget* parent = nullptr);

  void SetServiceMode(bool on) { service_mode_ = on; }

  QWidget* pnlKurumKodu() const { return code_panel_; }
  QLineEdit* edtKurumKodu() const { return code_; }
  QPushButton* btnListele() const { return list_; }
  QTreeWidget* lvFile() const { return files_; }
  QLineEdit* edtYedekAdi() const { return name_; }
  QLabel* lblYedekAdi() const { return selected_; }
  // Says when the object store is not set up or could not be reached.
  QLabel* lblDurum() const { return status_; }
  QPushButton* btnSunucuyaYedekle() const { return save_; }
  QPushButton* btnGeriYukle() const { return restore_; }
  QPushButton* btnSil() const { return delete_; }
  QPushButton* btnKapat() const { return close_; }

  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void List(bool say_when_empty);
  void ShowRows();
  void SelectionChanged();

  TIOObj& io_;
  TAWS3ClientNetBackup& client_;
  bool service_mode_ = false;
  bool restored_ = false;
  std::vector<NetBackupRow> rows_;
  QWidget* code_panel_;
  QLineEdit* code_;
  QPushButton* list_;
  QTreeWidget* files_;
  QLineEdit* name_;
  QLabel* selected_;
  QLabel* status_;
  QPushButton *save_, *restore_, *delete_, *close_;
};

}  // namespace tabloria
