/*
 * Builds the dialog for the backups in the object store and passes its buttons on to the NetBackup
 * functions. Each showing starts empty; List fetches the rows into rows_, ShowRows copies them
 * into the tree, and SelectionChanged puts the chosen name into the label that restoring and
 * deleting read back. A successful save or delete lists again, while a successful restore only
 * sets restored_, which reject turns into the dialog's result. Store calls run on the calling
 * thread, so the window waits until they return.
 */
#include "screens/system/net_backup_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "backup/local_backup.h"
#include "backup/prompter.h"
#include "common/log.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {
namespace {

// The net backup operations talk to the user through the warning box.
class BoxPrompter : public Prompter {
 public:
  explicit BoxPrompter(QWidget* owner) : owner_(owner) {}
  void warn(const std::string& text) override { ShowWarning(Q(text), owner_); }
  bool ask(const std::string& text) override { return AskConfirm(Q(text), owner_); }

 private:
  // Parent for the boxes only, not owned.
  QWidget* owner_;
};

// The direction flags of the list's columns live for the whole run.
NetBackupOrder& ProgramWideOrder() {
  static NetBackupOrder order;
  return order;
}

// The store calls block; the wait cursor says so.
template <typename F>
auto Busy(F&& f) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor puts the cursor back on every way out, an exception from f included. Override
  // cursors stack in Qt, so the calls must stay paired.
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  // The result is formed before restore is destroyed, so the cursor covers the whole call. A
  // callable without a result works too, as the sort in the header click shows.
  return f();
}

}  // namespace

TfrmBackupManager::TfrmBackupManager(TIOObj& io, TAWS3ClientNetBackup& client, QWidget* parent)
    : QDialog(parent), io_(io), client_(client) {
  SetUpDialog(this, "TfrmBackupManager", "Program Yedekleri", 560, 420);
  // The code row has a panel of its own so that showEvent can hide or show it as a whole.
  code_panel_ = new QWidget(this);
  code_panel_->setObjectName("pnlKurumKodu");
  auto* code_row = new QHBoxLayout(code_panel_);
  code_row->setContentsMargins(0, 0, 0, 0);
  code_ = new QLineEdit(code_panel_);
  code_->setObjectName("edtKurumKodu");
  list_ = MakeButton("Yedekleri Listele", "btnListele", code_panel_);
  code_row->addWidget(new QLabel("Kurum Kodu :", code_panel_));
  code_row->addWidget(code_, 1);
  code_row->addWidget(list_);

  files_ = new QTreeWidget(this);
  files_->setObjectName("lvFile");
  files_->setColumnCount(3);
  files_->setHeaderLabels({"No", "Yedek Adı", "Kayıt Tarihi"});
  files_->setRootIsDecorated(false);
  files_->setSelectionMode(QAbstractItemView::SingleSelection);
  files_->setSelectionBehavior(QAbstractItemView::SelectRows);
  files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  files_->header()->setSectionsClickable(true);
  files_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  // Without this the date column would stretch as well; only the name column is to take the spare
  // width.
  files_->header()->setStretchLastSection(false);
  files_->setColumnWidth(0, 30);
  files_->setColumnWidth(2, 150);

  auto* grid = new QGridLayout;
  name_ = AddLabelledEdit(grid, "Yedek Adı", "edtYedekAdi", this);
  BindTyping(name_, TypeNetBackupName);
  // Not just a display: its text is the backup name given to NetBackupRestore and NetBackupDelete,
  // so nothing else may be written into it.
  selected_ = new QLabel(this);
  selected_->setObjectName("lblYedekAdi");
  status_ = new QLabel(this);
  status_->setObjectName("lblDurum");
  status_->setWordWrap(true);
  status_->setStyleSheet("color: rgb(128, 0, 0);");
  save_ = MakeButton("Sunucuya Kaydet", "btnSunucuyaYedekle", this);
  restore_ = MakeButton("Sunucudan Geri Yükle", "btnGeriYukle", this);
  delete_ = MakeButton("Sunucudan Sil", "btnSil", this);
  close_ = MakeButton("Kapat", "btnKapat", this);
  grid->addWidget(save_, 0, 2);
  auto* chosen = new QHBoxLayout;
  chosen->addWidget(selected_, 1);
  chosen->addWidget(restore_);
  chosen->addWidget(delete_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(code_panel_);
  layout->addWidget(files_, 1);
  layout->addWidget(status_);
  layout->addLayout(chosen);
  layout->addLayout(grid);
  layout->addLayout(ButtonRow({close_}));

  // The button asks for a warning box when there is something to say; Enter in the code box leaves
  // it at the status label.
  connect(list_, &QPushButton::clicked, this, [this] { List(true); });
  connect(code_, &QLineEdit::returnPressed, this, [this] { List(false); });
  connect(files_, &QTreeWidget::itemSelectionChanged, this, &TfrmBackupManager::SelectionChanged);
  connect(files_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    Busy([&] {
      // The column index is cast straight to NetBackupColumn, so the enum must keep the order of
      // the header labels: a click on "Kayıt Tarihi" arrives as 2. Sorting reorders rows_ itself,
      // and ShowRows then selects the new first row.
      ProgramWideOrder().Sort(rows_, static_cast<NetBackupColumn>(column));
      ShowRows();
    });
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    if (!io_.IsOpen()) {
      ShowWarning(kMsgBackupNotOpened, this);
      return;
    }
    BoxPrompter prompter(this);
    // The result leaves Busy first, so the new listing starts with the cursor restored and sets
    // its own.
    const bool saved = Busy([&] {
      return NetBackupSave(client_, prompter, io_.ProgramFolder, S(code_->text()),
                           S(name_->text()));
    });
    if (saved) List(false);
  });
  connect(restore_, &QPushButton::clicked, this, [this] {
    BoxPrompter prompter(this);
    // A program that did not open is restored into the folder its catalogue names.
    const std::filesystem::path folder =
        io_.IsOpen() ? io_.ProgramFolder : CurrentProgramFolder(io_.folders);
    const bool restored = Busy([&] {
      return NetBackupRestore(client_, prompter, folder, S(code_->text()), S(selected_->text()));
    });
    // One success is enough: a restore that works followed by one that fails gives true || false,
    // so the dialog still closes with OK.
    restored_ = restored_ || restored;
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    BoxPrompter prompter(this);
    const bool deleted = Busy(
        [&] { return NetBackupDelete(client_, prompter, S(code_->text()), S(selected_->text())); });
    if (deleted) List(false);
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// Qt sends Escape and the window's close button here too, so every way of leaving reports a
// restore that has been done.
void TfrmBackupManager::reject() {
  done(restored_ ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmBackupManager::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The dialog can be shown many times, so the result of an earlier showing must not carry over.
  restored_ = false;
  selected_->clear();
  // The old rows go before the store is asked, so none from an earlier code can be picked in
  // service mode, where nothing is listed until the user asks.
  rows_.clear();
  ShowRows();
  // Hiding the panel does not put code_ out of use: listing, saving, restoring and deleting read
  // the institution code from it in both modes.
  code_panel_->setVisible(service_mode_);
  if (service_mode_) {
    code_->clear();
    code_->setFocus();
  } else {
    // With no program open, the code comes from the catalogue on disk. It must be set before List,
    // which reads the box.
    code_->setText(Q(InstitutionCode(io_.IsOpen() ? io_ : *CatalogueOnDisk(io_.folders))));
    List(false);
    name_->setFocus();
  }
}

void TfrmBackupManager::List(bool say_when_empty) {
  const NetBackupListing listing =
      Busy([&] { return ListNetBackups(client_, S(code_->text()), say_when_empty); });
  rows_ = listing.rows;
  ShowRows();
  // A store that is missing or silent is said on the screen at once (its reason goes to the
  // log); the warning box comes only when the user asked for the list.
  const bool store_failed = !listing.failure.empty();
  // A listing without a failure clears the text left by an earlier one.
  status_->setText(store_failed ? Q(listing.message) : QString());
  if (store_failed) Log(metaObject()->className(), "List", listing.failure);
  // A message without a failure stays silent unless asked for: opening the screen with
  // say_when_empty false shows neither a box nor a status text.
  if (say_when_empty && !listing.message.empty()) ShowWarning(Q(listing.message), this);
}

void TfrmBackupManager::ShowRows() {
  files_->clear();
  for (const NetBackupRow& r : rows_) {
    auto* item = new QTreeWidgetItem(files_);
    item->setText(0, QString::number(r.no));
    item->setText(1, Q(r.name));
    item->setText(2, Q(r.saved_at));
  }
  // The first row is selected at once, so restoring and deleting are ready without a click.
  if (files_->topLevelItemCount() > 0) {
    files_->setCurrentItem(files_->topLevelItem(0));
  }
  // Called directly because an empty list selects nothing and may send no signal; the label would
  // keep the old name and the buttons their old state.
  SelectionChanged();
}

void TfrmBackupManager::SelectionChanged() {
  const QList<QTreeWidgetItem*> chosen = files_->selectedItems();
  const bool any = !chosen.isEmpty();
  selected_->setText(any ? chosen.first()->text(1) : QString());
  restore_->setEnabled(any);
  delete_->setEnabled(any);
}

}  // namespace tabloria
