// The shared warning box: a modal "UYARI" window with a read-only text and the buttons "Tamam"
// and "İptal". ShowWarning only informs; AskConfirm asks and answers true for "Tamam".
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTextEdit;

namespace tabloria {

class TWarningForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWarningForm(QWidget* parent = nullptr);

  // Shows text modally; with ask = false "İptal" is disabled. True when closed with "Tamam".
  bool Run(const QString& text, bool ask);

  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }
  QTextEdit* TextArea() const { return text_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTextEdit* text_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

void ShowWarning(const QString& text, QWidget* parent = nullptr);
bool AskConfirm(const QString& text, QWidget* parent = nullptr);

}  // namespace tabloria
