#pragma once

#include "platform/mail/mail_composer.h"
#include "platform/mail/mail_item.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace velmora::mail {

// The window in which the user finishes a mail: recipients, CC and BCC
// (addresses separated by ";"), subject, the text (HTML when the mail has
// an HTML text, else plain) and the attachments. "Senden" checks the
// addresses and closes the window with the mail as edited; a problem is
// shown in the window, which stays open. "Schließen" closes it and changes
// nothing.
class MailWindowDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MailWindowDialog(const MailItem& mail, QWidget* parent = nullptr);

  // The mail as edited; complete once the dialog was accepted.
  const MailItem& mail() const { return mail_; }
  // Attaches the files; a file that cannot be read is named in the window.
  void attachFiles(const QStringList& paths);

  QLineEdit* toEdit() const { return to_; }
  QLineEdit* ccEdit() const { return cc_; }
  QLineEdit* bccEdit() const { return bcc_; }
  QLineEdit* subjectEdit() const { return subject_; }
  QTextEdit* textEdit() const { return text_; }
  QListWidget* attachmentList() const { return attachmentList_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* removeAttachmentButton() const { return remove_; }
  // The problem that kept the window open, empty when there is none.
  QString problem() const;

 private Q_SLOTS:
  void SendBtnClick();
  void AttachBtnClick();
  void RemoveAttachmentBtnClick();

 private:
  void showAttachments();
  void showProblem(const QString& text);

  MailItem mail_;
  bool html_ = false;
  QLineEdit* to_ = nullptr;
  QLineEdit* cc_ = nullptr;
  QLineEdit* bcc_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QTextEdit* text_ = nullptr;
  QListWidget* attachmentList_ = nullptr;
  QPushButton* attach_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* problem_ = nullptr;
};

// The mail client's mail window: shows MailWindowDialog modally over the
// active window (main thread only).
class MailWindow : public MailComposer {
 public:
  bool compose(MailItem& mail) override;
};

}  // namespace velmora::mail
