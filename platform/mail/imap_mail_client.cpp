#include "platform/mail/imap_mail_client.h"

#include "platform/mail/caldav_calendar.h"
#include "platform/mail/detail/curl_session.h"
#include "platform/mail/imap_syntax.h"
#include "platform/mail/mail_composer.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/mime_message.h"

#include <QUrl>

#include <algorithm>

namespace velmora::mail {
namespace {

const QByteArray kInbox = "INBOX";

[[noreturn]] void itemGone() {
  throw MailError(MailErrorKind::NotFound,
                  QStringLiteral("Die E-Mail wurde nicht gefunden (sie wurde gelöscht oder verschoben)."));
}

QByteArray quotedMailbox(const QByteArray& wireName) { return quoteImapString(QString::fromLatin1(wireName)); }

// An address for the SMTP envelope, in angle brackets; nothing in it may
// leave the bracket or end the command.
QByteArray envelopeAddress(const QString& address) {
  const QString trimmed = address.trimmed();
  for (const QChar ch : trimmed)
    if (ch.unicode() <= 0x20 || ch == u'<' || ch == u'>' || ch == u'\x7f')
      throw MailError(MailErrorKind::Rejected, QStringLiteral("\"%1\" ist keine gültige E-Mail-Adresse.").arg(address));
  if (!trimmed.contains(u'@'))
    throw MailError(MailErrorKind::Rejected, QStringLiteral("\"%1\" ist keine gültige E-Mail-Adresse.").arg(address));
  return '<' + trimmed.toUtf8() + '>';
}

QString displayName(const ListEntry& entry) {
  if (entry.mailbox.compare(kInbox, Qt::CaseInsensitive) == 0) return QStringLiteral("Posteingang");
  QByteArray last = entry.mailbox;
  if (!entry.delimiter.isEmpty()) last = last.mid(last.lastIndexOf(entry.delimiter) + entry.delimiter.size());
  return decodeMailboxName(last);
}

// A request to one of the account's servers: "imap" or "smtp", with an "s"
// for TLS from the first byte; no other scheme is allowed.
detail::CurlRequest accountRequest(const MailAccount& account, const QByteArray& scheme, const QString& host, int port,
                                   TransportSecurity security) {
  detail::CurlRequest request;
  const QByteArray secureScheme = scheme + 's';
  request.url = (security == TransportSecurity::Tls ? secureScheme : scheme) + "://" + detail::hostAndPort(host, port);
  request.host = host;
  request.security = security;
  request.user = account.user;
  request.password = account.password;
  request.caFile = account.caFile;
  request.protocols = scheme + ',' + secureScheme;
  return request;
}

MailFolder* findChild(std::vector<MailFolder>& folders, const QString& entryId) {
  for (MailFolder& folder : folders)
    if (folder.entryId == entryId) return &folder;
  return nullptr;
}

}  // namespace

ImapMailClient::ImapMailClient(MailAccount account, std::optional<CalendarAccount> calendar, MailComposer* composer)
    : account_(std::move(account)), imap_(std::make_unique<detail::CurlSession>()), composer_(composer) {
  if (calendar && calendar->isConfigured()) {
    calendarStoreId_ = calendar->url;
    calendar_ = std::make_unique<CalDavCalendar>(*calendar);
  }
}

ImapMailClient::~ImapMailClient() = default;

QString ImapMailClient::storeId() const {
  return QStringLiteral("imap://") + account_.user + u'@' + account_.imapHost + u':' +
         QString::number(account_.imapPort);
}

detail::CurlRequest ImapMailClient::imapRequest(const QByteArray& mailbox) const {
  if (!account_.isConfigured())
    throw MailError(MailErrorKind::NotConfigured, QStringLiteral("Es ist kein E-Mail-Konto eingerichtet."));
  detail::CurlRequest request =
      accountRequest(account_, "imap", account_.imapHost, account_.imapPort, account_.imapSecurity);
  request.url += '/' + QUrl::toPercentEncoding(QString::fromLatin1(mailbox), "/");
  return request;
}

QByteArray ImapMailClient::command(const QByteArray& imapCommand, const QByteArray& mailbox) {
  detail::CurlRequest request = imapRequest(mailbox);
  request.customRequest = imapCommand;
  return imap_->perform(request).body;
}

void ImapMailClient::logOn() { command("NOOP"); }

void ImapMailClient::logOff() { imap_ = std::make_unique<detail::CurlSession>(); }

std::vector<ListEntry> ImapMailClient::listMailboxes() { return parseListResponse(command("LIST \"\" \"*\"")); }

std::vector<MailFolder> ImapMailClient::folders() {
  std::vector<ListEntry> entries = listMailboxes();
  // The inbox first, the rest in the server's order; parents before children.
  std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
    const bool aInbox = a.mailbox.compare(kInbox, Qt::CaseInsensitive) == 0;
    const bool bInbox = b.mailbox.compare(kInbox, Qt::CaseInsensitive) == 0;
    if (aInbox != bInbox) return aInbox;
    return a.mailbox.count(a.delimiter.isEmpty() ? QByteArray("\x01") : a.delimiter) <
           b.mailbox.count(b.delimiter.isEmpty() ? QByteArray("\x01") : b.delimiter);
  });
  MailFolder store;
  store.name = account_.senderAddress.isEmpty() ? account_.user : account_.senderAddress;
  store.storeId = storeId();
  store.selectable = false;
  for (const ListEntry& entry : entries) {
    // Walk down the hierarchy; a parent the server did not list is made.
    std::vector<MailFolder>* level = &store.folders;
    const QList<QByteArray> parts =
        entry.delimiter.isEmpty() ? QList<QByteArray>{entry.mailbox} : entry.mailbox.split(entry.delimiter[0]);
    QByteArray path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      path += (i == 0 ? QByteArray() : entry.delimiter) + parts[i];
      const QString id = QString::fromLatin1(path);
      MailFolder* node = findChild(*level, id);
      if (!node) {
        MailFolder folder;
        folder.entryId = id;
        folder.storeId = store.storeId;
        folder.name = displayName(ListEntry{{}, entry.delimiter, path});
        folder.selectable = false;
        level->push_back(std::move(folder));
        node = &level->back();
      }
      if (i == parts.size() - 1)
        node->selectable = !entry.hasAttribute("\\Noselect") && !entry.hasAttribute("\\NonExistent");
      level = &node->folders;
    }
  }
  std::vector<MailFolder> stores{std::move(store)};
  if (calendar_) {
    MailFolder calendarStore;
    calendarStore.name = QStringLiteral("Kalender");
    calendarStore.entryId = calendarStoreId_;
    calendarStore.storeId = calendarStoreId_;
    calendarStore.defaultItemType = FolderItemType::Appointment;
    stores.push_back(std::move(calendarStore));
  }
  return stores;
}

QByteArray ImapMailClient::ensureMailbox(const QString& name) {
  const QByteArray wire = encodeMailboxName(name);
  for (const ListEntry& entry : listMailboxes())
    if (entry.mailbox == wire) return wire;
  command("CREATE " + quotedMailbox(wire));
  return wire;
}

QByteArray ImapMailClient::sentMailbox() {
  if (!account_.sentFolder.isEmpty()) return ensureMailbox(account_.sentFolder);
  for (const ListEntry& entry : listMailboxes())
    if (entry.hasAttribute("\\Sent")) return entry.mailbox;
  return ensureMailbox(QStringLiteral("Sent"));
}

MailFolder ImapMailClient::defaultFolder(DefaultFolder which) {
  QByteArray wire;
  switch (which) {
    case DefaultFolder::Inbox: wire = kInbox; break;
    case DefaultFolder::Outbox: wire = ensureMailbox(account_.outboxFolder); break;
    case DefaultFolder::SentMail: wire = sentMailbox(); break;
    case DefaultFolder::Calendar:
      calendar();  // raises when there is none
      return folderFromId(calendarStoreId_, calendarStoreId_);
  }
  return folderFromId(QString::fromLatin1(wire), storeId());
}

MailFolder ImapMailClient::folderFromId(const QString& entryId, const QString& storeId) {
  if (calendar_ && storeId == calendarStoreId_) {
    MailFolder calendarFolder{
        QStringLiteral("Kalender"), calendarStoreId_, calendarStoreId_, FolderItemType::Appointment, true, {}};
    return calendarFolder;
  }
  if (storeId != this->storeId())
    throw MailError(MailErrorKind::NotFound, QStringLiteral("Der Ordner gehört zu einem anderen E-Mail-Konto."));
  for (const ListEntry& entry : listMailboxes()) {
    if (QString::fromLatin1(entry.mailbox) != entryId) continue;
    MailFolder folder;
    folder.name = displayName(entry);
    folder.entryId = entryId;
    folder.storeId = storeId;
    folder.selectable = !entry.hasAttribute("\\Noselect") && !entry.hasAttribute("\\NonExistent");
    return folder;
  }
  throw MailError(MailErrorKind::NotFound,
                  QStringLiteral("Der Ordner \"%1\" wurde nicht gefunden.").arg(decodeMailboxName(entryId.toLatin1())));
}

QByteArray ImapMailClient::mailboxOf(const MailFolder& folder) const {
  if (folder.defaultItemType != FolderItemType::Mail || folder.storeId != storeId() || folder.entryId.isEmpty())
    throw MailError(MailErrorKind::NotFound, QStringLiteral("\"%1\" ist kein E-Mail-Ordner.").arg(folder.name));
  for (const QChar ch : folder.entryId)
    if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
      throw MailError(MailErrorKind::NotFound, QStringLiteral("\"%1\" ist kein E-Mail-Ordner.").arg(folder.name));
  return folder.entryId.toLatin1();
}

FolderState ImapMailClient::folderState(const MailFolder& folder) {
  const QByteArray mailbox = mailboxOf(folder);
  const std::optional<MailboxStatus> status =
      parseStatusResponse(command("STATUS " + quotedMailbox(mailbox) + " (MESSAGES UIDNEXT UIDVALIDITY)"));
  if (!status || status->uidValidity < 0)
    throw MailError(MailErrorKind::Protocol,
                    QStringLiteral("Der IMAP-Server gibt den Stand des Ordners \"%1\" nicht an.").arg(folder.name));
  return {status->messages, status->uidNext, status->uidValidity};
}

qint64 ImapMailClient::uidValidity(const QByteArray& mailbox) {
  MailFolder folder;
  folder.entryId = QString::fromLatin1(mailbox);
  folder.storeId = storeId();
  folder.name = decodeMailboxName(mailbox);
  return folderState(folder).uidValidity;
}

std::vector<QString> ImapMailClient::itemIds(const MailFolder& folder) {
  const QByteArray mailbox = mailboxOf(folder);
  const qint64 validity = uidValidity(mailbox);
  std::vector<qint64> uids = parseSearchResponse(command("UID SEARCH ALL", mailbox));
  std::sort(uids.begin(), uids.end());
  std::vector<QString> ids;
  ids.reserve(uids.size());
  for (const qint64 uid : uids) ids.push_back(formatItemId({mailbox, validity, uid}));
  return ids;
}

MailItem ImapMailClient::readItem(const QByteArray& mailbox, qint64 validity, qint64 uid) {
  const std::vector<FetchEntry> fetched =
      parseFetchResponse(command("UID FETCH " + QByteArray::number(uid) + " (UID FLAGS INTERNALDATE)", mailbox));
  const auto entry = std::find_if(fetched.begin(), fetched.end(), [uid](const FetchEntry& e) { return e.uid == uid; });
  if (entry == fetched.end()) itemGone();

  detail::CurlRequest request = imapRequest(mailbox);
  request.url += "/;UID=" + QByteArray::number(uid);
  const QByteArray bytes = imap_->perform(request).body;
  // Fetching the text marks the mail as read; one that was unread stays so.
  if (!entry->hasFlag("\\Seen")) command("UID STORE " + QByteArray::number(uid) + " -FLAGS.SILENT (\\Seen)", mailbox);

  MailItem item = parseMimeMessage(bytes);
  item.entryId = formatItemId({mailbox, validity, uid});
  item.storeId = storeId();
  item.sent = !entry->hasFlag("\\Draft");
  item.receivedTime = entry->internalDate.toLocalTime();
  if (!item.sent) item.sentOn = QDateTime();
  return item;
}

MailItem ImapMailClient::itemFromId(const QString& entryId, const QString& storeId) {
  const std::optional<ImapItemId> id = parseItemId(entryId);
  if (!id || storeId != this->storeId()) itemGone();
  if (uidValidity(id->mailbox) != id->uidValidity) itemGone();
  return readItem(id->mailbox, id->uidValidity, id->uid);
}

std::optional<MailItem> ImapMailClient::findByBillingInformation(const MailFolder& folder, const QString& text) {
  const QByteArray mailbox = mailboxOf(folder);
  const qint64 validity = uidValidity(mailbox);
  std::vector<qint64> uids = parseSearchResponse(
      command(QByteArray("UID SEARCH CHARSET UTF-8 HEADER ") + kBillingHeader + ' ' + quoteImapString(text), mailbox));
  std::sort(uids.begin(), uids.end());
  // The server's search finds the text anywhere in the header; only an
  // equal text counts.
  for (const qint64 uid : uids) {
    MailItem item = readItem(mailbox, validity, uid);
    if (item.billingInformation == text) return item;
  }
  return std::nullopt;
}

MailItem ImapMailClient::createMail() {
  MailItem mail;
  mail.storeId = storeId();
  mail.sender = {account_.senderName, account_.senderAddress};
  return mail;
}

MailItem ImapMailClient::reply(const MailItem& mail) {
  MailItem answer = createMail();
  answer.recipients = mail.replyTo.empty() ? std::vector<MailAddress>{mail.sender} : mail.replyTo;
  const bool isAnswer = mail.subject.startsWith(QStringLiteral("AW:"), Qt::CaseInsensitive) ||
                        mail.subject.startsWith(QStringLiteral("Re:"), Qt::CaseInsensitive);
  answer.subject = isAnswer ? mail.subject : QStringLiteral("AW: ") + mail.subject;
  return answer;
}

qint64 ImapMailClient::findByMessageId(const QByteArray& mailbox, const QByteArray& messageId) {
  const std::vector<qint64> uids = parseSearchResponse(
      command("UID SEARCH HEADER Message-ID " + quoteImapString(QString::fromLatin1(messageId)), mailbox));
  if (uids.empty())
    throw MailError(MailErrorKind::Protocol,
                    QStringLiteral("Die gespeicherte E-Mail ist im Ordner \"%1\" nicht zu finden.")
                        .arg(decodeMailboxName(mailbox)));
  return *std::max_element(uids.begin(), uids.end());
}

QString ImapMailClient::appendMessage(const QByteArray& mailbox, const QByteArray& message,
                                      const QByteArray& messageId) {
  detail::CurlRequest request = imapRequest(mailbox);
  request.upload = message;
  imap_->perform(request);
  const qint64 uid = findByMessageId(mailbox, messageId);
  return formatItemId({mailbox, uidValidity(mailbox), uid});
}

void ImapMailClient::deleteItem(const QString& entryId) {
  const std::optional<ImapItemId> id = parseItemId(entryId);
  if (!id || uidValidity(id->mailbox) != id->uidValidity) return;
  const QByteArray uid = QByteArray::number(id->uid);
  command("UID STORE " + uid + " +FLAGS.SILENT (\\Deleted)", id->mailbox);
  command("UID EXPUNGE " + uid, id->mailbox);
}

MailItem ImapMailClient::saveToOutbox(const MailItem& mail) {
  const QByteArray outbox = ensureMailbox(account_.outboxFolder);
  MailItem copy = mail;
  copy.sent = false;
  copy.sentOn = QDateTime();
  copy.messageId = newMessageId(copy.sender.address);
  const QString entryId = appendMessage(outbox, buildMimeMessage(copy, BccHeader::Write), copy.messageId);
  const std::optional<ImapItemId> id = parseItemId(entryId);
  command("UID STORE " + QByteArray::number(id->uid) + " +FLAGS.SILENT (\\Draft)", outbox);
  // The older copy goes only once the new one is safely there.
  if (mail.storeId == storeId() && parseItemId(mail.entryId) && parseItemId(mail.entryId)->mailbox == outbox)
    deleteItem(mail.entryId);
  return readItem(outbox, id->uidValidity, id->uid);
}

std::optional<MailItem> ImapMailClient::display(const MailItem& mail) {
  if (!composer_)
    throw MailError(MailErrorKind::NotConfigured, QStringLiteral("Es ist kein Fenster zum Schreiben von E-Mails da."));
  MailItem edited = mail;
  if (!composer_->compose(edited)) return std::nullopt;
  return saveToOutbox(edited);
}

void ImapMailClient::sendViaSmtp(const MailItem& mail) {
  detail::CurlRequest request =
      accountRequest(account_, "smtp", account_.smtpHost, account_.smtpPort, account_.smtpSecurity);
  request.mailFrom = envelopeAddress(mail.sender.address);
  for (const auto* list : {&mail.recipients, &mail.cc, &mail.bcc})
    for (const MailAddress& address : *list) request.mailRecipients.append(envelopeAddress(address.address));
  request.upload = buildMimeMessage(mail, BccHeader::Omit);
  detail::CurlSession smtp;
  smtp.perform(request);
}

SendResult ImapMailClient::send(const MailItem& mail) {
  if (mail.recipients.empty() && mail.cc.empty() && mail.bcc.empty())
    throw MailError(MailErrorKind::Rejected, QStringLiteral("Die E-Mail hat keinen Empfänger."));
  if (!account_.isConfigured())
    throw MailError(MailErrorKind::NotConfigured, QStringLiteral("Es ist kein E-Mail-Konto eingerichtet."));
  MailItem copy = mail;
  if (copy.sender.address.isEmpty()) copy.sender = {account_.senderName, account_.senderAddress};
  copy.sentOn = QDateTime::currentDateTime();
  copy.messageId = newMessageId(copy.sender.address);
  sendViaSmtp(copy);

  // The mail has left: from here on no MailError leaves.
  SendResult result;
  result.mail = copy;
  result.mail.entryId.clear();
  result.mail.storeId = storeId();
  result.mail.sent = true;
  try {
    const QString sentId = appendMessage(sentMailbox(), buildMimeMessage(copy, BccHeader::Write), copy.messageId);
    result.mail = itemFromId(sentId, storeId());
  } catch (const MailError& error) {
    result.problem = QStringLiteral(
                         "Die E-Mail wurde gesendet, aber im Ordner für gesendete E-Mails ist keine Kopie abgelegt; "
                         "sie bleibt deshalb im Postausgang. %1")
                         .arg(error.message());
    return result;
  }
  const std::optional<ImapItemId> old = mail.storeId == storeId() ? parseItemId(mail.entryId) : std::nullopt;
  if (old && old->mailbox == encodeMailboxName(account_.outboxFolder)) {
    try {
      deleteItem(mail.entryId);
    } catch (const MailError& error) {
      result.problem =
          QStringLiteral("Die E-Mail wurde gesendet, konnte aber nicht aus dem Postausgang entfernt werden. %1")
              .arg(error.message());
    }
  }
  return result;
}

Calendar& ImapMailClient::calendar() {
  if (!calendar_) throw MailError(MailErrorKind::NotConfigured, QStringLiteral("Es ist kein Kalender eingerichtet."));
  return *calendar_;
}

}  // namespace velmora::mail
