// TMainForm: the main window. It maps its tiles and buttons to the commands whose guards, saving
// and reloading the workflow decides (app/main_commands), shows the open program's title, and on
// closing saves the program, clears the signed-in mark and makes the daily backup (all only when
// the program is open: a refused opening leaves every file as it is).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/main_commands.h"
#include "data/io_obj.h"

namespace tabloria {

class TEngine;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // A screen opener: shows its screen modally and returns true when it closed with OK.
  using Opener = std::function<bool(QWidget* parent)>;

  TMainForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Registers the screen a command opens; commands without a screen do nothing.
  void SetOpener(MainCommand command, Opener opener) { openers_[command] = std::move(opener); }

  // Runs a tile's or button's command with its guard, as a click would.
  void RunCommand(MainCommand command);

  // The refresh of the main window: opens the current program and asks for what is missing.
  // Returns false when the window must close (settings or password cancelled); a refused opening
  // is told and keeps the window open. activated() follows only an opening that succeeded.
  bool FormActivate();

  // Runs right after the program is opened on activation, before anything is asked.
  void SetAfterLoad(std::function<void()> after_load) { after_load_ = std::move(after_load); }

  // The update check the timer runs once after start: true when a newer program file was put in
  // place, which then offers to close the program.
  void SetUpdateCheck(std::function<bool()> check, std::string program_name) {
    update_check_ = std::move(check);
    program_name_ = std::move(program_name);
  }
  QTimer* tmrDownload() const { return tmr_download_; }
  void tmrDownloadTimer();

  // The label shows the open program's title, cut at its end to the label's width.
  QLabel* TitleLabel() const { return title_; }
  const std::string& TitleText() const { return title_text_; }
  QLabel* VersionLabel() const { return version_; }
  QWidget* Tile(MainCommand command) const;

  // Whether the entry password may be asked on activation (asked by default).
  void SetAskEntryPassword(bool ask) { ask_entry_password_ = ask; }

 signals:
  void activated();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool Open(MainCommand command);
  MainWindowHost Host();
  void ShowTitle(const std::string& title);

  TIOObj& io_;
  TEngine& engine_;
  QLabel* title_;
  QLabel* version_;
  std::map<MainCommand, Opener> openers_;
  std::map<MainCommand, QWidget*> tiles_;
  std::function<void()> after_load_;
  std::function<bool()> update_check_;
  std::string program_name_;
  std::string title_text_;
  QTimer* tmr_download_;
  bool first_show_ = true;
  bool ask_entry_password_ = true;
  // An activation ran: closing the window signs the user out.
  bool sign_out_on_close_ = false;
};

}  // namespace tabloria
