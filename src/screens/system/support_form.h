// TfrmSupport: a support request (name, telephone, institution code, request text) sent to the
// maker's service; without a configured address it says so and sends nothing.
// TfrmCommunication: the maker's contact details. Neither changes any data of the program.
#pragma once

#include <QDialog>
#include <string>

#include "data/io_obj.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tabloria {

class TfrmSupport : public QDialog {
  Q_OBJECT
 public:
  TfrmSupport(const TIOObj& io, QWidget* parent = nullptr);

  // The service's address; "" leaves the screen unable to send.
  void SetAddress(std::string url) { address_ = std::move(url); }

  QLineEdit* edtAdSoyad() const { return name_; }
  QLineEdit* edtTelefon() const { return phone_; }
  QLineEdit* edtKurumKodu() const { return code_; }
  QPlainTextEdit* memTalep() const { return text_; }
  QLabel* lblDurum() const { return state_; }
  QPushButton* btnGonder() const { return send_; }
  QPushButton* btnKapat() const { return close_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void UpdateButtons();

  const TIOObj& io_;
  std::string address_;
  QLineEdit* name_;
  QLineEdit* phone_;
  QLineEdit* code_;
  QPlainTextEdit* text_;
  QLabel* state_;
  QPushButton* send_;
  QPushButton* close_;
};

class TfrmCommunication : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmCommunication(QWidget* parent = nullptr);
};

// The maker's web address, shown on the main window and the contact screen.
inline constexpr const char* kMakerAddress = "https://www.tabloria.com.tr";

}  // namespace tabloria
