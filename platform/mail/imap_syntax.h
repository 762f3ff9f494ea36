#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The pieces of the IMAP protocol the mail client speaks itself: quoting of
// command arguments, mailbox names in modified UTF-7, the answers to LIST,
// STATUS, SEARCH and FETCH (the untagged lines libcurl passes on), and the
// identifier of one mail. Pure: bytes in, values or an error out.
namespace velmora::mail {

// A command argument as an IMAP quoted string (UTF-8). Raises MailError
// (Rejected) for a text with a line break or NUL, which could end the command.
QByteArray quoteImapString(const QString& text);

// Mailbox names on the wire are modified UTF-7 (RFC 3501 5.1.3).
QByteArray encodeMailboxName(const QString& name);
// A name that is no valid modified UTF-7 is shown as it stands.
QString decodeMailboxName(const QByteArray& wireName);

struct ListEntry {
  QList<QByteArray> attributes;  // "\\HasChildren", "\\Sent", "\\Noselect" ...
  QByteArray delimiter;          // hierarchy separator, empty for NIL
  QByteArray mailbox;            // the name on the wire
  bool hasAttribute(const QByteArray& attribute) const;
};

struct MailboxStatus {
  qint64 messages = -1;
  qint64 uidNext = -1;
  qint64 uidValidity = -1;
};

struct FetchEntry {
  qint64 sequence = 0;
  qint64 uid = -1;
  QList<QByteArray> flags;
  QDateTime internalDate;  // invalid when the answer had none
  bool hasFlag(const QByteArray& flag) const;
};

// Each parser reads the lines it knows and skips every other line; a line of
// its kind that is malformed raises MailError (Protocol).
std::vector<ListEntry> parseListResponse(const QByteArray& lines);
std::optional<MailboxStatus> parseStatusResponse(const QByteArray& lines);
std::vector<qint64> parseSearchResponse(const QByteArray& lines);
std::vector<FetchEntry> parseFetchResponse(const QByteArray& lines);

// "26-Dec-2024 09:05:07 +0100"; invalid for anything else.
QDateTime parseInternalDate(const QByteArray& text);

// One mail on one server: the mailbox, its UIDVALIDITY and the mail's UID,
// written like an IMAP URL's path ("INBOX;UIDVALIDITY=17;UID=4"). This text
// is the mail's EntryID.
struct ImapItemId {
  QByteArray mailbox;
  qint64 uidValidity = 0;
  qint64 uid = 0;
};
QString formatItemId(const ImapItemId& id);
std::optional<ImapItemId> parseItemId(const QString& text);

}  // namespace velmora::mail
