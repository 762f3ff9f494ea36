#pragma once

#include "platform/mail/mail_account.h"
#include "platform/mail/mail_client.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace velmora::mail {

namespace detail {
class CurlSession;
struct CurlRequest;
}  // namespace detail
struct ListEntry;

// The mail client over a real account: mail folders and the outbox on an
// IMAP server, sending through an SMTP server, the calendar on a CalDAV
// server (when one is set up). The outbox is an IMAP folder of its own;
// mail waiting there carries the flag \Draft, which is what makes it
// "not sent". IMAP has no push here: whoever wants to hear of new mail
// polls folderState (MailPoller). One client serves one thread.
class ImapMailClient : public MailClient {
 public:
  // The composer is the mail window of display(); it may be null, and it
  // must outlive the client.
  ImapMailClient(MailAccount account, std::optional<CalendarAccount> calendar, MailComposer* composer = nullptr);
  ~ImapMailClient() override;

  void logOn() override;
  void logOff() override;
  std::vector<MailFolder> folders() override;
  MailFolder defaultFolder(DefaultFolder which) override;
  MailFolder folderFromId(const QString& entryId, const QString& storeId) override;
  FolderState folderState(const MailFolder& folder) override;
  std::vector<QString> itemIds(const MailFolder& folder) override;
  MailItem itemFromId(const QString& entryId, const QString& storeId) override;
  std::optional<MailItem> findByBillingInformation(const MailFolder& folder, const QString& text) override;
  MailItem createMail() override;
  MailItem reply(const MailItem& mail) override;
  MailItem saveToOutbox(const MailItem& mail) override;
  std::optional<MailItem> display(const MailItem& mail) override;
  SendResult send(const MailItem& mail) override;
  Calendar& calendar() override;

  // The StoreID of the mail account's folders.
  QString storeId() const;

 private:
  detail::CurlRequest imapRequest(const QByteArray& mailbox) const;
  QByteArray command(const QByteArray& imapCommand, const QByteArray& mailbox = {});
  std::vector<ListEntry> listMailboxes();
  QByteArray ensureMailbox(const QString& name);
  QByteArray sentMailbox();
  QByteArray mailboxOf(const MailFolder& folder) const;
  qint64 uidValidity(const QByteArray& mailbox);
  qint64 findByMessageId(const QByteArray& mailbox, const QByteArray& messageId);
  QString appendMessage(const QByteArray& mailbox, const QByteArray& message, const QByteArray& messageId);
  void deleteItem(const QString& entryId);
  MailItem readItem(const QByteArray& mailbox, qint64 validity, qint64 uid);
  void sendViaSmtp(const MailItem& mail);

  MailAccount account_;
  std::unique_ptr<detail::CurlSession> imap_;
  std::unique_ptr<Calendar> calendar_;
  QString calendarStoreId_;
  MailComposer* composer_ = nullptr;
};

}  // namespace velmora::mail
