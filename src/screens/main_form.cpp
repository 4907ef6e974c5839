/*
 * Builds the main window and routes its commands. Buttons and tiles call RunCommand, which checks
 * that the needed lists are filled, saves or reloads the data around the command and calls the
 * opener registered in openers_. The first showEvent queues FormActivate, which loads everything,
 * asks for settings or the password where needed and emits activated; a false result makes its
 * callers close the window. Commands that may replace the data go through FormActivate again.
 * closeEvent saves, clears the sign-in and makes the daily backup.
 */
#include "screens/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/logger.h"
#include "backup/backup_file.h"
#include "backup/local_backup.h"
#include "backup/update_program.h"
#include "common/log.h"
#include "common/text.h"
#include "engine/engine.h"
#include "screens/support_form.h"
#include "screens/warning_form.h"

namespace tabloria {
namespace {

// A tile: a 140 x 139 panel whose bevel rises while the mouse is over it; a click anywhere on it
// runs its command.
class TileFrame : public QFrame {
 public:
  TileFrame(const QString& caption, const QString& icon_text, std::function<void()> run,
            QWidget* parent)
      : QFrame(parent), run_(std::move(run)) {
    setFixedSize(140, 139);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(icon_text, this);
    picture->setAlignment(Qt::AlignCenter);
    QFont big = picture->font();
    big.setPointSize(28);
    picture->setFont(big);
    auto* label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(picture, 1);
    layout->addWidget(label);
  }

 protected:
  void enterEvent(QEnterEvent*) override { setFrameShadow(QFrame::Raised); }
  void leaveEvent(QEvent*) override { setFrameShadow(QFrame::Plain); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The button must also be released inside the tile, so dragging off it cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) run_();
  }

 private:
  std::function<void()> run_;
};

}  // namespace

TMainForm::TMainForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QMainWindow(parent), io_(io), engine_(engine) {
  setObjectName("TMainForm");
  setWindowTitle("Tabloria");
  setFixedSize(870, 675);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  auto* central = new QWidget(this);
  // Without this the widget would not paint the window colour set in its palette.
  central->setAutoFillBackground(true);
  QPalette pal = central->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  central->setPalette(pal);
  setCentralWidget(central);

  // Top bar: logo panel and the program buttons.
  auto* logo = new QLabel("Tabloria", central);
  QFont logo_font = logo->font();
  logo_font.setPointSize(20);
  logo_font.setBold(true);
  logo->setFont(logo_font);
  version_ = new QLabel("V" + QApplication::applicationVersion(), central);
  version_->setObjectName("VersionLabel");
  auto* web = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kMakerAddress), central);
  web->setObjectName("WebLabel");
  connect(web, &QLabel::linkActivated, this,
          [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
  auto* top = new QHBoxLayout;
  auto* logo_box = new QVBoxLayout;
  logo_box->addWidget(logo);
  logo_box->addWidget(version_);
  logo_box->addWidget(web);
  top->addLayout(logo_box);
  top->addStretch();
  auto add_button = [&](QBoxLayout* box, const QString& text, const char* name, MainCommand c) {
    auto* b = new QPushButton(text, central);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, c] { RunCommand(c); });
    box->addWidget(b);
    // Buttons go into tiles_ next to the tiles, so Tile finds either kind by its command.
    tiles_[c] = b;
  };
  add_button(top, "Programlar", "ProgBtn", MainCommand::Programs);
  add_button(top, "Excel'den Veri Al", "ExcelBtn", MainCommand::ExcelImport);
  add_button(top, "Dosya Bakımı", "MaintenanceBtn", MainCommand::Maintenance);
  add_button(top, "Ayarlar", "SettingsBtn", MainCommand::Settings);

  title_ = new QLabel(central);
  title_->setObjectName("TitleLabel");
  title_->setAlignment(Qt::AlignCenter);
  QFont title_font = title_->font();
  title_font.setBold(true);
  title_font.setPointSize(11);
  title_->setFont(title_font);

  auto* grid = new QGridLayout;
  struct TileDef {
    MainCommand command;
    const char* caption;
    const char* icon;
  };
  const TileDef defs[] = {
      {MainCommand::Lessons, "Dersler", "☰"},
      {MainCommand::Classes, "Sınıflar", "▤"},
      {MainCommand::Students, "Öğrenciler", "☺"},
      {MainCommand::Rooms, "Derslikler", "⌂"},
      {MainCommand::Teachers, "Öğretmenler", "✍"},
      {MainCommand::Choices, "Öğrencilere\nSeçmeli Ders Ata", "✔"},
      {MainCommand::Opening, "Seçmeli\nDers Açılması", "✚"},
      {MainCommand::Preparation, "Program Hazırlama", "▦"},
      {MainCommand::TeacherAssignment, "Öğretmenlere\nDers Atanması", "☛"},
      {MainCommand::RoomAssignment, "Dersliklere\nDers Atanması", "⇄"},
      {MainCommand::Printing, "Yazdırma İşlemleri", "☑"},
      {MainCommand::Backup, "Yedekleme", "⇩"},
  };
  int i = 0;
  for (const TileDef& d : defs) {
    const MainCommand c = d.command;
    auto* tile = new TileFrame(
        d.caption, d.icon, [this, c] { RunCommand(c); }, central);
    tiles_[c] = tile;
    // Six to a row: Printing has index 10, which gives row 1, column 4, both counted from 0.
    grid->addWidget(tile, i / 6, i % 6);
    ++i;
  }

  auto* bottom = new QHBoxLayout;
  add_button(bottom, "Net Yedekleme", "NetBackupBtn", MainCommand::NetBackup);
  add_button(bottom, "Destek Talebi Oluştur", "SupportBtn", MainCommand::Support);
  add_button(bottom, "İletişim", "ContactBtn", MainCommand::Contact);
  bottom->addStretch();
  auto* quit = new QPushButton("Programdan Çıkış", central);
  quit->setObjectName("ExitBtn");
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(quit);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(top);
  layout->addWidget(title_);
  layout->addStretch();
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(bottom);

  tmr_download_ = new QTimer(this);
  tmr_download_->setObjectName("tmrDownload");
  // Only the interval is set here; showEvent starts the timer, and only when an update check is
  // set.
  tmr_download_->setInterval(1000);
  connect(tmr_download_, &QTimer::timeout, this, &TMainForm::tmrDownloadTimer);
}

void TMainForm::tmrDownloadTimer() {
  // Stopped before anything else, because the confirm box runs its own event loop, in which
  // another tick could call this again.
  tmr_download_->stop();
  tmr_download_->setInterval(60000);
  try {
    if (update_check_ && update_check_() &&
        AskConfirm(QString::fromStdString(UpdatedQuestion(program_name_)), this)) {
      close();
    }
  } catch (const std::exception& e) {
    // A failed check is only logged; the window stays open.
    Log(metaObject()->className(), "tmrDownloadTimer", e.what());
  }
  tmr_download_->stop();
}

QWidget* TMainForm::Tile(MainCommand command) const {
  auto it = tiles_.find(command);
  return it == tiles_.end() ? nullptr : it->second;
}

bool TMainForm::Open(MainCommand command) {
  auto it = openers_.find(command);
  // False both when no opener is registered for the command and when the opener itself returns
  // false.
  return it != openers_.end() && it->second(this);
}

void TMainForm::ShowProgramTitle() {
  const ProgType* p = io_.Progs.Find(io_.CurrentProgNo);
  // Without a current program the title is cleared.
  const std::string text = p != nullptr ? p->EduYear.get() + " " + p->Name.get() : std::string();
  title_->setText(QString::fromStdString(Utf8Left(text, 121)));
}

bool TMainForm::FormActivate() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // closeEvent resets the saved sign-in only once this is set.
  glsv = true;
  // Loading comes first, because the title and the checks below use what it loads.
  io_.LoadAll();
  if (after_load_) after_load_();
  WriteSizeTable(io_.ProgramFolder);  // backups made from now on measure the files as they are
  ShowProgramTitle();
  QApplication::restoreOverrideCursor();
  const ProgType* first = io_.Progs.Find(1);
  // The settings screen opens when program 1 is missing or has an empty Kurum_Kodu. If it then
  // returns false, the activation fails before activated is emitted.
  if ((first == nullptr || first->Kurum_Kodu.empty()) && !Open(MainCommand::Settings)) {
    return false;
  }
  io_.Table.PeriodUnit = 1;
  // SignedIn is saved as 1 once the password screen returns true, so the activations that follow a
  // backup or an import do not ask again until closeEvent sets it to 0.
  if (io_.Global.SignedIn == 0 && io_.Global.NoPrompt == 0 && in_pass) {
    if (!Open(MainCommand::EntryPassword)) return false;
    io_.Global.SignedIn = 1;
    io_.SaveGlobal();
  }
  emit activated();
  return true;
}

// Where a needed list is empty the screen does not open; only Preparation says why.
void TMainForm::RunCommand(MainCommand command) {
  const bool lessons = !io_.Lessons.items.empty(), students = !io_.Students.items.empty();
  switch (command) {
    case MainCommand::Choices:
      if (lessons && students) Open(command);
      // Saved even when the screen did not open for want of lessons or students.
      io_.SaveAll();
      return;
    case MainCommand::Opening:
      if (lessons && students) Open(command);
      return;
    case MainCommand::Preparation:
      if (io_.Groups.items.empty()) {
        ShowWarning("Önce Seçmeli Dersleri oluşturmalısınız !", this);
        return;
      }
      Open(command);
      return;
    case MainCommand::TeacherAssignment:
      if (!io_.Teachers.items.empty()) Open(command);
      return;
    case MainCommand::RoomAssignment:
      if (!io_.Rooms.items.empty()) Open(command);
      return;
    case MainCommand::Printing:
    case MainCommand::Support:
      io_.SaveAll();
      Open(command);
      return;
    case MainCommand::Backup:
    case MainCommand::Programs:
      // Saved first, so that the opener finds the current data on disk. A true result then leads
      // to a full reload through FormActivate.
      io_.SaveAll();
      if (Open(command) && !FormActivate()) close();
      return;
    case MainCommand::ExcelImport:
    case MainCommand::Maintenance:
    case MainCommand::Settings:
      if (Open(command) && !FormActivate()) close();
      return;
    case MainCommand::NetBackup:
      io_.SaveAll();
      // Memory is reloaded whether the screen returns or throws, so it matches the files again
      // before the exception goes on to the caller.
      try {
        Open(command);
      } catch (...) {
        io_.LoadAll();
        throw;
      }
      io_.LoadAll();
      return;
    default:
      Open(command);
      return;
  }
}

void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Later show events, such as after hiding the window, must not load the data again.
  if (!first_show_) return;
  first_show_ = false;
  if (update_check_) tmr_download_->start();
  // After the window is on screen, as the first activation does.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Queued, so that the load and the dialogs it may open run from the event loop and not
        // inside the show event.
        if (!FormActivate()) close();
      },
      Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent* e) {
  try {
    // The order matters: the data and the cleared sign-in are written before the backup is made
    // from the folder.
    io_.SaveAll();
    if (glsv) {
      io_.Global.SignedIn = 0;
      io_.SaveGlobal();
    }
    MakeDailyBackup(io_.ProgramFolder, Today());
  } catch (const std::exception& ex) {
    Log("TMainForm", "FormClose", ex.what());
    // _Exit ends the process at once: destructors and atexit handlers do not run, and accept is
    // not reached.
    std::_Exit(1);  // as the closing sequence demands: no further clean-up
  }
  e->accept();
}

}  // namespace tabloria
