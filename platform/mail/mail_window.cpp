#include "platform/mail/mail_window.h"

#include "platform/mail/mail_error.h"
#include "platform/mail/mime_message.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velmora::mail {

MailWindowDialog::MailWindowDialog(const MailItem& mail, QWidget* parent)
    : QDialog(parent), mail_(mail), html_(!mail.htmlBody.isEmpty()) {
  setWindowTitle(mail.subject.isEmpty() ? QStringLiteral("Neue E-Mail") : QStringLiteral("E-Mail: ") + mail.subject);
  to_ = new QLineEdit(addressFieldText(mail.recipients), this);
  cc_ = new QLineEdit(addressFieldText(mail.cc), this);
  bcc_ = new QLineEdit(addressFieldText(mail.bcc), this);
  subject_ = new QLineEdit(mail.subject, this);
  text_ = new QTextEdit(this);
  text_->setAcceptRichText(html_);
  if (html_)
    text_->setHtml(mail.htmlBody);
  else
    text_->setPlainText(mail.body);
  attachmentList_ = new QListWidget(this);
  attachmentList_->setMaximumHeight(90);
  attach_ = new QPushButton(QStringLiteral("Anhängen..."), this);
  remove_ = new QPushButton(QStringLiteral("Entfernen"), this);
  problem_ = new QLabel(this);
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  problem_->setWordWrap(true);
  problem_->hide();

  auto* fields = new QFormLayout;
  const QString from = mail.sender.text();
  if (!from.isEmpty()) fields->addRow(QStringLiteral("Von:"), new QLabel(from.toHtmlEscaped(), this));
  fields->addRow(QStringLiteral("An:"), to_);
  fields->addRow(QStringLiteral("Cc:"), cc_);
  fields->addRow(QStringLiteral("Bcc:"), bcc_);
  fields->addRow(QStringLiteral("Betreff:"), subject_);
  auto* attachmentButtons = new QVBoxLayout;
  attachmentButtons->addWidget(attach_);
  attachmentButtons->addWidget(remove_);
  attachmentButtons->addStretch();
  auto* attachments = new QHBoxLayout;
  attachments->addWidget(attachmentList_, 1);
  attachments->addLayout(attachmentButtons);
  fields->addRow(QStringLiteral("Anlagen:"), attachments);

  auto* buttons = new QDialogButtonBox(this);
  send_ = buttons->addButton(QStringLiteral("Senden"), QDialogButtonBox::AcceptRole);
  close_ = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
  send_->setDefault(false);
  send_->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(text_, 1);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  resize(720, 560);

  connect(send_, &QPushButton::clicked, this, &MailWindowDialog::SendBtnClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(attach_, &QPushButton::clicked, this, &MailWindowDialog::AttachBtnClick);
  connect(remove_, &QPushButton::clicked, this, &MailWindowDialog::RemoveAttachmentBtnClick);
  showAttachments();
}

QString MailWindowDialog::problem() const { return problem_->isHidden() ? QString() : problem_->text(); }

void MailWindowDialog::showProblem(const QString& text) {
  problem_->setText(text);
  problem_->setVisible(!text.isEmpty());
}

void MailWindowDialog::showAttachments() {
  attachmentList_->clear();
  for (const MailAttachment& attachment : mail_.attachments) attachmentList_->addItem(attachment.fileName);
  remove_->setEnabled(!mail_.attachments.empty());
}

void MailWindowDialog::attachFiles(const QStringList& paths) {
  QStringList failures;
  for (const QString& path : paths) {
    try {
      mail_.addAttachment(path);
    } catch (const MailError& error) {
      failures.append(error.message());
    }
  }
  showAttachments();
  showProblem(failures.join(u'\n'));
}

void MailWindowDialog::AttachBtnClick() {
  attachFiles(QFileDialog::getOpenFileNames(this, QStringLiteral("Anlagen hinzufügen")));
}

void MailWindowDialog::RemoveAttachmentBtnClick() {
  const int row = attachmentList_->currentRow();
  if (row < 0 || row >= int(mail_.attachments.size())) return;
  mail_.attachments.erase(mail_.attachments.begin() + row);
  showAttachments();
}

void MailWindowDialog::SendBtnClick() {
  MailItem edited = mail_;
  try {
    edited.recipients = parseAddressField(to_->text());
    edited.cc = parseAddressField(cc_->text());
    edited.bcc = parseAddressField(bcc_->text());
  } catch (const MailError& error) {
    showProblem(error.message());
    return;
  }
  if (edited.recipients.empty() && edited.cc.empty() && edited.bcc.empty()) {
    showProblem(QStringLiteral("Bitte mindestens einen Empfänger angeben."));
    to_->setFocus();
    return;
  }
  edited.subject = subject_->text();
  edited.body = text_->toPlainText();
  if (html_) edited.htmlBody = text_->toHtml();
  mail_ = std::move(edited);
  showProblem({});
  accept();
}

bool MailWindow::compose(MailItem& mail) {
  MailWindowDialog dialog(mail, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  mail = dialog.mail();
  return true;
}

}  // namespace velmora::mail
