/*
 * Builds the fixed-size main window and passes its clicks on to RunMainCommand. Each tile or
 * command button calls RunCommand, which hands over a set of callbacks made by Host; through these
 * the command code opens screens, warns, activates, closes and sets the title of this window. The
 * first show queues FormActivate, which opens the program, and starts the one-time update check if
 * one is set. Closing saves in a fixed order. Openers, the after-load step and the update check
 * have to be set before the window is shown if the first activation and the timer are to use them.
 */
#include "screens/system/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "backup/backup_file.h"
#include "backup/local_backup.h"
#include "backup/update_program.h"
#include "common/log.h"
#include "common/logger.h"
#include "common/text.h"
#include "engine/engine.h"
#include "screens/kit/warning_form.h"
#include "screens/system/app_hooks.h"
#include "screens/system/support_form.h"

namespace tabloria {
namespace {

// A tile: a 140 x 139 panel whose bevel rises while the mouse is over it; a click anywhere on it
// runs its command.
class TileFrame : public QFrame {
 public:
  // The caption is kept twice: with its line break in the label, and on one line in the property
  // for the log.
  TileFrame(const QString& caption, const QString& icon_text, std::function<void()> run,
            QWidget* parent)
      : QFrame(parent), run_(std::move(run)) {
    // The click hook logs a tile like a button: by its caption and name.
    setProperty(kClickCaption, QString(caption).replace('\n', ' '));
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
  // Accepting the press makes the tile the receiver of the release as well; an ignored press would
  // go on to the parent.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The command runs on release and only inside the tile, so a press can be called off by
    // dragging out of it.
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
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The size is fixed above, so rect() already has it: on a free area of 1920 x 1040 at 0,0 the
    // corner is (959, 519) - (434, 337) = (525, 182).
    move(screen->availableGeometry().center() - rect().center());  // centred on the screen
  }
  // There is no maximise button, as the size is fixed.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  auto* central = new QWidget(this);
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
  // Buttons go into the same map as the tiles, so Tile() finds both. The click handler copies the
  // command, as it outlives this call.
  auto add_button = [&](QBoxLayout* box, const QString& text, const char* name, MainCommand c) {
    auto* b = new QPushButton(text, central);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, c] { RunCommand(c); });
    box->addWidget(b);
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
  // A long name must not widen the fixed window: the label takes the width it is given and the
  // text is cut at its end (ShowTitle), so the year in front stays visible.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* grid = new QGridLayout;
  struct TileDef {
    MainCommand command;
    const char* caption;
    const char* icon;
    const char* name;
  };
  const TileDef defs[] = {
      {MainCommand::Lessons, "Dersler", "☰", "LessonsTile"},
      {MainCommand::Classes, "Sınıflar", "▤", "ClassesTile"},
      {MainCommand::Students, "Öğrenciler", "☺", "StudentsTile"},
      {MainCommand::Rooms, "Derslikler", "⌂", "RoomsTile"},
      {MainCommand::Teachers, "Öğretmenler", "✍", "TeachersTile"},
      {MainCommand::Choices, "Öğrencilere\nSeçmeli Ders Ata", "✔", "ChoicesTile"},
      {MainCommand::Opening, "Seçmeli\nDers Açılması", "✚", "OpeningTile"},
      {MainCommand::Preparation, "Program Hazırlama", "▦", "PreparationTile"},
      {MainCommand::TeacherAssignment, "Öğretmenlere\nDers Atanması", "☛", "TeacherTile"},
      {MainCommand::RoomAssignment, "Dersliklere\nDers Atanması", "⇄", "RoomTile"},
      {MainCommand::Printing, "Yazdırma İşlemleri", "☑", "PrintingTile"},
      {MainCommand::Backup, "Yedekleme", "⇩", "BackupTile"},
  };
  int i = 0;
  for (const TileDef& d : defs) {
    const MainCommand c = d.command;
    auto* tile = new TileFrame(
        d.caption, d.icon, [this, c] { RunCommand(c); }, central);
    tile->setObjectName(d.name);
    tiles_[c] = tile;
    // Six to a row: the eighth tile, i = 7, goes to row 1, column 1.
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
  tmr_download_->setInterval(1000);
  connect(tmr_download_, &QTimer::timeout, this, &TMainForm::tmrDownloadTimer);
}

void TMainForm::tmrDownloadTimer() {
  // Stopped before anything else, because events are still handled while the question below waits
  // for its answer, and a running timer could then call this again. The second stop at the end
  // leaves it off whatever happened in between, so the new interval matters only if the timer is
  // started again.
  tmr_download_->stop();
  tmr_download_->setInterval(60000);
  try {
    if (update_check_ && update_check_() &&
        AskConfirm(QString::fromStdString(UpdatedQuestion(program_name_)), this)) {
      close();
    }
  } catch (const std::exception& e) {
    // A failed check is only logged, and the window stays open.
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
  return it != openers_.end() && it->second(this);
}

// The callbacks hold this window and must not outlive it. after_load is copied as it is now, so a
// later SetAfterLoad does not reach a host already made.
MainWindowHost TMainForm::Host() {
  MainWindowHost host;
  host.open = [this](MainCommand c) { return Open(c); };
  host.warn = [this](const std::string& text) { ShowWarning(QString::fromStdString(text), this); };
  host.activate = [this] { return FormActivate(); };
  host.close = [this] { close(); };
  host.after_load = after_load_;
  host.prepare_backups = [this] {
    WriteSizeTable(io_.ProgramFolder);  // backups made from now on measure the files as they are
  };
  host.show_title = [this](const std::string& title) { ShowTitle(title); };
  return host;
}

void TMainForm::ShowTitle(const std::string& title) {
  // The full text is kept apart from the label's cut one, so that a resize can cut it anew from
  // the whole title.
  title_text_ = title;
  const QString full = QString::fromStdString(title);
  title_->setToolTip(full);
  const int room = std::max(0, title_->contentsRect().width());
  title_->setText(title_->fontMetrics().elidedText(full, Qt::ElideRight, room));
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ShowTitle(title_text_);
}

bool TMainForm::FormActivate() {
  // The hourglass while the program opens; the questions that follow get the normal cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors form a stack, so the one set above has to be removed exactly once. The flag
  // sees to that: the first title shown, an exception or the end of the activation removes it,
  // whichever comes first, and later calls do nothing.
  bool waiting = true;
  auto normal_cursor = [&waiting] {
    if (waiting) QApplication::restoreOverrideCursor();
    waiting = false;
  };
  sign_out_on_close_ = true;
  // This host refers to locals of this method through its show_title, so it is good only until the
  // method returns.
  MainWindowHost host = Host();
  host.show_title = [this, &normal_cursor](const std::string& title) {
    ShowTitle(title);
    normal_cursor();
  };
  bool ok = false;
  try {
    ok = ActivateMainWindow(io_, ask_entry_password_, host);
  } catch (...) {
    normal_cursor();
    throw;
  }
  normal_cursor();
  // A refused opening also gives true, to keep the window open, so IsOpen() is asked as well
  // before activated() is sent.
  if (ok && io_.IsOpen()) emit activated();
  return ok;
}

void TMainForm::RunCommand(MainCommand command) {
  RunMainCommand(io_, command, Host());
  // A screen may have changed the catalogue (the programs screen deletes and opens programs).
  ShowTitle(ProgramTitle(io_));
}

void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Later shows, such as after minimising, must not activate the program or start the update check
  // again.
  if (!first_show_) return;
  first_show_ = false;
  if (update_check_) tmr_download_->start();
  // After the window is on screen, as the first activation does.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!FormActivate()) close();
      },
      Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // A program that did not open is left on disk exactly as it is: no save, no daily backup.
  if (!io_.IsOpen()) {
    e->accept();
    return;
  }
  try {
    // The order counts: the backup is made from the program folder, so the files have to be saved
    // before it. The signed-in mark is cleared only if FormActivate ran.
    io_.SaveAll();
    if (sign_out_on_close_) {
      io_.Global.SignedIn = 0;
      io_.SaveGlobal();
    }
    MakeDailyBackup(io_.ProgramFolder, Today());
  } catch (const std::exception& ex) {
    Log("TMainForm", "FormClose", ex.what());
    // No destructors or exit handlers run after this, and the process ends with code 1, so the log
    // line has to be written before it.
    std::_Exit(1);  // as the closing sequence demands: no further clean-up
  }
  e->accept();
}

}  // namespace tabloria
