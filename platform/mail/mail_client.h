#pragma once

#include "platform/mail/calendar.h"
#include "platform/mail/mail_folder.h"
#include "platform/mail/mail_item.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora::mail {

class MailComposer;

// What became of a mail that has been sent. The mail has left once send
// returns; keeping its copy and clearing the outbox come after, and when one
// of them fails the caller is told here, not by an error (which would say
// the mail was not sent, and a second try would send it twice).
struct SendResult {
  // The copy in the sent folder; when none could be kept, the mail as sent
  // (without EntryID).
  MailItem mail;
  // Empty when all went well; else a German text, fit to show, that says the
  // mail has been sent and what was not done.
  QString problem;
};

// The state of a folder that tells whether new mail came in: a larger
// uidNext, or another uidValidity (the folder was rebuilt), means new items.
struct FolderState {
  qint64 messages = 0;
  qint64 uidNext = 0;
  qint64 uidValidity = 0;
  bool operator==(const FolderState&) const = default;
};

// The mail client the program drives: the mail folders of one account with
// their items, the outbox where written mail waits, sending, and the
// calendar. Every operation raises MailError when the server cannot be
// reached or refuses; the callers report the mail client as missing or
// unreachable in their own words.
class MailClient {
 public:
  virtual ~MailClient() = default;

  // Logs on to the mail server (and checks that it answers); logOff closes
  // the connections. Operations log on by themselves when needed.
  virtual void logOn() = 0;
  virtual void logOff() = 0;

  // The stores with their folders, in the server's order. The calendar, when
  // one is set up, is a store of its own holding appointments.
  virtual std::vector<MailFolder> folders() = 0;
  // The outbox is created on the server when it is missing; the calendar
  // raises MailError (NotConfigured) when none is set up.
  virtual MailFolder defaultFolder(DefaultFolder which) = 0;
  virtual MailFolder folderFromId(const QString& entryId, const QString& storeId) = 0;
  virtual FolderState folderState(const MailFolder& folder) = 0;

  // The EntryIDs of a folder's mails in the folder's order (item 1 first).
  virtual std::vector<QString> itemIds(const MailFolder& folder) = 0;
  // One mail, attachments included. Reading a mail does not mark it as read.
  virtual MailItem itemFromId(const QString& entryId, const QString& storeId) = 0;
  // The first mail of the folder whose billing information equals text.
  virtual std::optional<MailItem> findByBillingInformation(const MailFolder& folder, const QString& text) = 0;

  // A new, unsaved mail from the account's sender.
  virtual MailItem createMail() = 0;
  // An unsaved reply whose recipients are the mail's sender (Reply-To, else From).
  virtual MailItem reply(const MailItem& mail) = 0;
  // Puts the mail into the outbox, replacing its older copy there; the
  // result has its new EntryID. Mail in the outbox is not sent.
  virtual MailItem saveToOutbox(const MailItem& mail) = 0;
  // Shows the mail in the mail window (the composer set up for the client)
  // and returns when it is closed. When the user sends it, the edited mail is
  // put into the outbox and returned; when he closes the window without
  // sending, the result is empty and nothing is saved. Raises MailError
  // (NotConfigured) when no mail window is set up.
  virtual std::optional<MailItem> display(const MailItem& mail) = 0;
  // Sends the mail through the SMTP server to its recipients, CC and BCC,
  // keeps a copy in the sent folder and then removes it from the outbox
  // (only once the copy is kept). Raises MailError only when the mail has
  // not been sent.
  virtual SendResult send(const MailItem& mail) = 0;

  // The calendar; raises MailError (NotConfigured) when none is set up.
  virtual Calendar& calendar() = 0;
};

}  // namespace velmora::mail
