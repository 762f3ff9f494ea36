#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora::mail {

struct MailAddress {
  QString name;     // display name, may be empty
  QString address;  // "anna@example.de"

  // "Anna Berg <anna@example.de>", or the bare address without a name.
  QString text() const;
  bool operator==(const MailAddress&) const = default;
};

struct MailAttachment {
  QString fileName;  // without a path
  QByteArray content;
  QByteArray mimeType = "application/octet-stream";

  // Writes the content to path (an existing file is replaced); raises
  // MailError (File) when the file cannot be written.
  void saveAsFile(const QString& path) const;
};

// One mail, read from a folder or made to be sent. A mail read from a server
// has its EntryID (the folder and the mail's number there) and StoreID (the
// account); a new one has neither until it is saved.
struct MailItem {
  QString entryId;
  QString storeId;
  // True for received mail and mail already sent; false for mail still
  // waiting in the outbox (or a new mail).
  bool sent = false;
  QString subject;
  QString body;      // plain text
  QString htmlBody;  // HTML text, empty when the mail has none
  MailAddress sender;
  std::vector<MailAddress> replyTo;  // where answers go (Reply-To, else the sender)
  std::vector<MailAddress> recipients;
  std::vector<MailAddress> cc;
  std::vector<MailAddress> bcc;
  QDateTime receivedTime;  // when the server took it in
  QDateTime sentOn;        // the mail's date; invalid while not sent
  // A free text kept with the mail (its own header) that serves as a search key.
  QString billingInformation;
  QByteArray messageId;  // without angle brackets
  std::vector<MailAttachment> attachments;

  // Adds one recipient given as an address or "Name <address>"; raises
  // MailError (Rejected) for a text that holds no address.
  void addRecipient(const QString& nameOrAddress);
  // Reads the file and attaches it under displayName (the file's name when
  // empty); raises MailError (File) when the file cannot be read.
  void addAttachment(const QString& path, const QString& displayName = {});

  // The addresses of CC and BCC as one text, joined by "; ".
  QString ccText() const;
  QString bccText() const;
};

}  // namespace velmora::mail
