/*
 * Builds two small modal-style dialogs in code: a request form that posts what the user typed, and
 * a static contact page. In the form, edits to the typed fields and each showing lead to one check
 * that decides whether sending is possible. A click then gathers the fields, posts them and shows
 * the answer as a message. The service address has to be set before the form is shown, because
 * setting it refreshes neither the state line nor the button.
 */
#include "screens/system/support_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/settings.h"
#include "backup/support_request.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

// Keeps only a reference to io, which must outlive the dialog; the settings are read on showing,
// not here.
TfrmSupport::TfrmSupport(const TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TfrmSupport", "DESTEK TALEBİ", 420, 360);
  auto* grid = new QGridLayout;
  name_ = AddLabelledEdit(grid, "Adı Soyadı", "edtAdSoyad", this);
  name_->setMaxLength(60);
  phone_ = AddLabelledEdit(grid, "Telefon", "edtTelefon", this);
  phone_->setMaxLength(20);
  code_ = AddLabelledEdit(grid, "Kurum Kodu", "edtKurumKodu", this);
  code_->setReadOnly(true);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("memTalep");
  state_ = new QLabel(this);
  state_->setObjectName("lblDurum");
  state_->setWordWrap(true);
  send_ = MakeButton("Gönder", "btnGonder", this);
  close_ = MakeButton("Kapat", "btnKapat", this);
  auto* buttons = ButtonRow({send_, close_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(new QLabel("Talebiniz", this));
  layout->addWidget(text_, 1);
  layout->addWidget(state_);
  layout->addLayout(buttons);

  // The code box is left out: it is read-only, and showEvent runs the check itself after filling
  // it.
  for (QLineEdit* e : {name_, phone_}) {
    connect(e, &QLineEdit::textChanged, this, &TfrmSupport::UpdateButtons);
  }
  connect(text_, &QPlainTextEdit::textChanged, this, &TfrmSupport::UpdateButtons);
  connect(send_, &QPushButton::clicked, this, [this] {
    const SupportRequest request{S(name_->text()), S(phone_->text()), S(code_->text()),
                                 S(text_->toPlainText())};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string said =
        PostSupportRequest(address_, request, S(QApplication::applicationVersion()));
    // Restored before the message opens, so that the wait cursor doesn't stay over it.
    QApplication::restoreOverrideCursor();
    ShowWarning(Q(said), this);
    // Only the success sentence empties the text; after any other answer it stays for another try.
    // Name and telephone stay either way.
    if (said == kMsgSupportSent) text_->clear();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSupport::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  code_->setText(Q(ReadSettings(io_).code));
  state_->setText(address_.empty() ? kMsgSupportNoAddress : "");
  UpdateButtons();
  name_->setFocus();
}

void TfrmSupport::UpdateButtons() {
  // The code goes in as "" whatever its box shows, so it can't affect the button.
  const SupportRequest request{S(name_->text()), S(phone_->text()), "", S(text_->toPlainText())};
  send_->setEnabled(!address_.empty() && SupportRequestProblem(request).empty());
}

TfrmCommunication::TfrmCommunication(QWidget* parent) : QDialog(parent) {
  SetUpDialog(this, "TfrmCommunication", "İLETİŞİM", 360, 220);
  auto* title = new QLabel("Tabloria", this);
  QFont f = title->font();
  f.setPointSize(16);
  f.setBold(true);
  title->setFont(f);
  auto* body = new QLabel(this);
  body->setObjectName("lblIletisim");
  body->setTextFormat(Qt::RichText);
  body->setOpenExternalLinks(true);
  body->setWordWrap(true);
  // One arg call fills both %1 places, the link target and its visible text.
  body->setText(QString("Seçmeli ders programı hazırlama yazılımı<br><br>"
                        "Web: <a href=\"%1\">%1</a><br>"
                        "Sorularınız için \"Destek Talebi Oluştur\" ekranını kullanabilirsiniz.")
                    .arg(kMakerAddress));
  auto* close = MakeButton("Kapat", "btnKapat", this);
  close->setDefault(true);
  auto* buttons = ButtonRow({close});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(body, 1);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace tabloria
