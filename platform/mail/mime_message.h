#pragma once

#include "platform/mail/mail_item.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Mail messages in their Internet form (RFC 5322 and MIME), read and written
// with GMime: headers with encoded words, texts in any charset, multipart
// bodies and attachments in every transfer encoding.
namespace velmora::mail {

// The header that keeps a mail's billing information.
inline constexpr char kBillingHeader[] = "X-Velmora-Billing";

// Reads a message. The plain text is the first text/plain part that is no
// attachment, the HTML text the first such text/html part; every other part
// is an attachment. Attachment file names are reduced to a plain file name
// (no folder, no "..") so that saving them under a folder stays in it.
// replyTo is Reply-To, else From. Raises MailError (Protocol) for bytes
// that are no message.
MailItem parseMimeMessage(const QByteArray& bytes);

// Writes a message with CRLF line ends: From is the sender; the text is
// plain, HTML, or both as alternatives; attachments make it multipart/mixed.
// The date is sentOn, or now when invalid. The Bcc header is written only
// for a copy kept in a folder, never into what goes to the SMTP server.
enum class BccHeader { Write, Omit };
QByteArray buildMimeMessage(const MailItem& mail, BccHeader bcc);

// The addresses of a text such as "Anna <a@x.de>; b@y.de, c@z.de" (";"
// and "," both separate); entries without an address are left out.
std::vector<MailAddress> parseAddressList(const QString& text);
// The same for a field the user filled in, where nothing may be lost:
// raises MailError (Rejected) naming the first entry that is no address.
std::vector<MailAddress> parseAddressField(const QString& text);
// The addresses as the user edits them, joined by "; "; a name with a
// separator or other special character is quoted so that the text reads back.
QString addressFieldText(const std::vector<MailAddress>& list);

// A new unique Message-ID (without angle brackets) in the sender's domain.
QByteArray newMessageId(const QString& senderAddress);

// A file name fit to be put after a folder: the last part of a path, with
// control characters and separators removed; "Anlage" when nothing is left.
QString plainFileName(const QString& name);

}  // namespace velmora::mail
