// TRunDialog: the frame the two arrangement dialogs share: a radio group that sets how deep the
// search goes, "Başla", "Durdur" (the kit's run panel) and "Kapat", and a one-second timer with
// the elapsed time and the search level. The run goes through the preparation screen's session,
// which the dialog is opened on (reporting to the dialog's own "Durdur" and boxes while it runs):
// it is shown only through its Open, never by a bare exec or show. The dialog cannot be closed
// while a run works.
#pragma once

#include <QDialog>

#include "app/preparation_session.h"
#include "data/io_obj.h"
#include "engine/run_hooks.h"

class QButtonGroup;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tabloria {

class TRunPanel;

class TRunDialog : public QDialog {
  Q_OBJECT
 public:
  QPushButton* StartBtn() const { return start_; }
  QPushButton* StopBtn() const;
  QPushButton* CloseBtn() const { return close_; }
  // Radio item 1..items.
  QRadioButton* Choice(int item) const;
  QLineEdit* TimeBox() const { return time_; }
  QLineEdit* LevelBox() const { return level_; }
  TRunPanel* Panel() const { return panel_; }
  bool running() const { return running_; }
  // Whether the dialog was last opened on session.
  bool OpenedOn(const PreparationSession& session) const { return session_ == &session; }

 protected:
  TRunDialog(TIOObj& io, const char* class_name, const QString& caption, int width, int height,
             const QString& choice_caption, int items, QWidget* parent);

  // Shows the dialog modally with its runs going through session (not owned); true when it
  // closed with OK.
  bool RunOn(PreparationSession& session);

  // The search is ready (the dialog is being shown): set up the run's state and boxes.
  virtual void Opened() = 0;
  // "Başla" with the chosen radio item; the frame has disabled the buttons and started the timer.
  virtual void Run(int item) = 0;
  // Refreshes the run's own boxes (every second and after a run).
  virtual void ShowFigures() = 0;
  // Whether "Başla" may run now (asked on showing and after every run).
  virtual bool CanStart() const { return true; }
  // The dialog is going away: undo what must not outlive it. The session still exists.
  virtual void Closing() {}

  // The rows of read-only boxes above the radio group.
  QGridLayout* Boxes() const { return boxes_; }
  // The elapsed-time and level boxes in the next rows of Boxes(); every dialog adds them once,
  // in its constructor.
  void AddClockBoxes();
  // A read-only box named name with its label in the next row of Boxes().
  QLineEdit* AddBox(const QString& label, const char* name);

  // The session the dialog was opened on.
  PreparationSession& Session();
  const PreparationSession& Session() const;
  TIOObj& io_;

  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void done(int r) override;

 private:
  void Start();
  void Tick();
  void Release();

  QGridLayout* boxes_;
  QButtonGroup* choices_;
  QLineEdit *time_ = nullptr, *level_ = nullptr;
  QPushButton *start_, *close_;
  TRunPanel* panel_;
  QTimer* clock_;
  long long seconds_ = 0;
  bool running_ = false;

  PreparationSession* session_ = nullptr;
  RunHooks hooks_;  // the run panel's
  bool shown_ = false;
};

}  // namespace tabloria
