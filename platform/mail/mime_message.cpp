#include "platform/mail/mime_message.h"

#include "platform/mail/mail_error.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <memory>
#include <mutex>

#include <gmime/gmime.h>

namespace velmora::mail {
namespace {

void initialiseGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

struct GFreeText {
  void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFreeText>;

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Header values never carry a line break of their own.
QByteArray headerText(const QString& text) {
  QString flat = text;
  for (QChar& ch : flat)
    if (ch == u'\r' || ch == u'\n' || ch == u'\0') ch = u' ';
  return flat.toUtf8();
}

void appendAddresses(InternetAddressList* list, std::vector<MailAddress>& out) {
  if (!list) return;
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      appendAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
    } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      out.push_back({fromUtf8(internet_address_get_name(address)),
                     fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))});
    }
  }
}

std::vector<MailAddress> addresses(InternetAddressList* list) {
  std::vector<MailAddress> out;
  appendAddresses(list, out);
  return out;
}

QDateTime toQDateTime(GDateTime* date) {
  if (!date) return {};
  const qint64 seconds = g_date_time_to_unix(date);
  const int offset = int(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
  return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone(offset));
}

QByteArray streamBytes(GMimeStream* stream) {
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

QByteArray decodedContent(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return {};
  GPtr<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, stream.get());
  return streamBytes(stream.get());
}

QByteArray mimeType(GMimeObject* object) {
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (!type) return "application/octet-stream";
  GText text(g_mime_content_type_get_mime_type(type));
  return text ? QByteArray(text.get()).toLower() : QByteArray("application/octet-stream");
}

struct PartWalk {
  MailItem* item = nullptr;
  int unnamed = 0;
};

void visitPart(GMimeObject* /*parent*/, GMimeObject* part, gpointer data) {
  auto* walk = static_cast<PartWalk*>(data);
  MailItem& item = *walk->item;
  if (GMIME_IS_MESSAGE_PART(part)) {
    // An attached mail stays one attachment as it stands.
    GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
    if (!inner) return;
    GPtr<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(inner), nullptr, stream.get());
    item.attachments.push_back(
        {QStringLiteral("Nachricht %1.eml").arg(++walk->unnamed), streamBytes(stream.get()), "message/rfc822"});
    return;
  }
  if (!GMIME_IS_PART(part)) return;
  GMimePart* leaf = GMIME_PART(part);
  const char* fileName = g_mime_part_get_filename(leaf);
  const bool attachment = g_mime_part_is_attachment(leaf) || (fileName && *fileName);
  const QByteArray type = mimeType(part);
  if (!attachment && GMIME_IS_TEXT_PART(part) && (type == "text/plain" || type == "text/html")) {
    QString& target = type == "text/plain" ? item.body : item.htmlBody;
    if (target.isEmpty()) {
      GText text(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
      target = fromUtf8(text.get());
      target.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      return;
    }
  }
  const QString name = fileName && *fileName ? plainFileName(QString::fromUtf8(fileName))
                                             : QStringLiteral("Anlage %1").arg(++walk->unnamed);
  item.attachments.push_back({name, decodedContent(leaf), type});
}

GMimeObject* textPart(const QString& text, const char* subtype) {
  GMimeTextPart* part = g_mime_text_part_new_with_subtype(subtype);
  g_mime_text_part_set_text(part, text.toUtf8().constData());
  return GMIME_OBJECT(part);
}

GMimeObject* bodyPart(const MailItem& mail) {
  if (mail.htmlBody.isEmpty()) return textPart(mail.body, "plain");
  if (mail.body.isEmpty()) return textPart(mail.htmlBody, "html");
  GMimeMultipart* alternative = g_mime_multipart_new_with_subtype("alternative");
  GPtr<GMimeObject> plain(textPart(mail.body, "plain"));
  GPtr<GMimeObject> html(textPart(mail.htmlBody, "html"));
  g_mime_multipart_add(alternative, plain.get());
  g_mime_multipart_add(alternative, html.get());
  return GMIME_OBJECT(alternative);
}

GMimeObject* attachmentPart(const MailAttachment& attachment) {
  QByteArray type = attachment.mimeType.isEmpty() ? QByteArray("application/octet-stream") : attachment.mimeType;
  const qsizetype slash = type.indexOf('/');
  // A multipart type on a single part would be read back as an empty
  // container; such content (from a broken mail) goes as plain bytes.
  if (slash <= 0 || type.startsWith("multipart/")) type = "application/octet-stream";
  const QByteArray major = type.left(type.indexOf('/'));
  const QByteArray minor = type.mid(type.indexOf('/') + 1);
  GMimePart* part = g_mime_part_new_with_type(major.constData(), minor.constData());
  g_mime_part_set_filename(part, headerText(attachment.fileName).constData());
  GPtr<GMimeStream> stream(
      g_mime_stream_mem_new_with_buffer(attachment.content.constData(), size_t(attachment.content.size())));
  GPtr<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part, content.get());
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  return GMIME_OBJECT(part);
}

void addMailboxes(GMimeMessage* message, GMimeAddressType type, const std::vector<MailAddress>& list) {
  for (const MailAddress& address : list)
    g_mime_message_add_mailbox(message, type, headerText(address.name).constData(),
                               headerText(address.address).constData());
}

// The entries of an address list: ";" and "," separate them outside quotes
// and angle brackets; blank entries are left out.
QStringList splitAddressList(const QString& text) {
  QStringList pieces;
  QString current;
  bool quoted = false;
  bool escaped = false;
  int angle = 0;
  for (const QChar ch : text) {
    if (quoted && !escaped && ch == u'\\') {
      escaped = true;
      current.append(ch);
      continue;
    }
    if (ch == u'"' && !escaped) quoted = !quoted;
    escaped = false;
    if (!quoted && ch == u'<') ++angle;
    if (!quoted && ch == u'>' && angle > 0) --angle;
    if (!quoted && angle == 0 && (ch == u';' || ch == u',')) {
      if (!current.trimmed().isEmpty()) pieces.append(current.trimmed());
      current.clear();
      continue;
    }
    current.append(ch);
  }
  if (!current.trimmed().isEmpty()) pieces.append(current.trimmed());
  return pieces;
}

std::vector<MailAddress> parseAddresses(const QString& piece) {
  initialiseGMime();
  GPtr<InternetAddressList> list(internet_address_list_parse(nullptr, headerText(piece).constData()));
  return addresses(list.get());
}

}  // namespace

MailItem parseMimeMessage(const QByteArray& bytes) {
  initialiseGMime();
  GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
  GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message) throw MailError(MailErrorKind::Protocol, QStringLiteral("Die E-Mail ist nicht lesbar."));

  MailItem item;
  item.subject = fromUtf8(g_mime_message_get_subject(message.get()));
  const std::vector<MailAddress> from = addresses(g_mime_message_get_from(message.get()));
  if (!from.empty()) item.sender = from.front();
  item.recipients = addresses(g_mime_message_get_to(message.get()));
  item.cc = addresses(g_mime_message_get_cc(message.get()));
  item.bcc = addresses(g_mime_message_get_bcc(message.get()));
  item.replyTo = addresses(g_mime_message_get_reply_to(message.get()));
  if (item.replyTo.empty()) item.replyTo = from;
  item.sentOn = toQDateTime(g_mime_message_get_date(message.get()));
  item.messageId = QByteArray(g_mime_message_get_message_id(message.get()));
  item.billingInformation = fromUtf8(g_mime_object_get_header(GMIME_OBJECT(message.get()), kBillingHeader));

  PartWalk walk{&item};
  GMimeObject* body = g_mime_message_get_mime_part(message.get());
  if (body) {
    visitPart(nullptr, body, &walk);
    if (GMIME_IS_MULTIPART(body)) g_mime_multipart_foreach(GMIME_MULTIPART(body), visitPart, &walk);
  }
  return item;
}

QByteArray buildMimeMessage(const MailItem& mail, BccHeader bcc) {
  initialiseGMime();
  GPtr<GMimeMessage> message(g_mime_message_new(TRUE));
  addMailboxes(message.get(), GMIME_ADDRESS_TYPE_FROM, {mail.sender});
  const bool ownReplyTo = !mail.replyTo.empty() && !(mail.replyTo.size() == 1 && mail.replyTo.front() == mail.sender);
  if (ownReplyTo) addMailboxes(message.get(), GMIME_ADDRESS_TYPE_REPLY_TO, mail.replyTo);
  addMailboxes(message.get(), GMIME_ADDRESS_TYPE_TO, mail.recipients);
  addMailboxes(message.get(), GMIME_ADDRESS_TYPE_CC, mail.cc);
  if (bcc == BccHeader::Write) addMailboxes(message.get(), GMIME_ADDRESS_TYPE_BCC, mail.bcc);
  g_mime_message_set_subject(message.get(), headerText(mail.subject).constData(), "utf-8");
  const qint64 seconds = mail.sentOn.isValid() ? mail.sentOn.toSecsSinceEpoch() : QDateTime::currentSecsSinceEpoch();
  GDateTime* date = g_date_time_new_from_unix_local(seconds);
  g_mime_message_set_date(message.get(), date);
  g_date_time_unref(date);
  const QByteArray messageId = mail.messageId.isEmpty() ? newMessageId(mail.sender.address) : mail.messageId;
  g_mime_message_set_message_id(message.get(), headerText(QString::fromLatin1(messageId)).constData());
  if (!mail.billingInformation.isEmpty())
    g_mime_object_set_header(GMIME_OBJECT(message.get()), kBillingHeader,
                             headerText(mail.billingInformation).constData(), "utf-8");

  GPtr<GMimeObject> body(bodyPart(mail));
  if (mail.attachments.empty()) {
    g_mime_message_set_mime_part(message.get(), body.get());
  } else {
    GPtr<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.get(), body.get());
    for (const MailAttachment& attachment : mail.attachments) {
      GPtr<GMimeObject> part(attachmentPart(attachment));
      g_mime_multipart_add(mixed.get(), part.get());
    }
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
  }
  // Texts with 8-bit characters get a 7-bit transfer encoding.
  g_mime_object_encode(GMIME_OBJECT(message.get()), GMIME_ENCODING_CONSTRAINT_7BIT);

  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  GPtr<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), options, out.get());
  g_mime_format_options_free(options);
  return streamBytes(out.get());
}

std::vector<MailAddress> parseAddressList(const QString& text) {
  std::vector<MailAddress> result;
  for (const QString& piece : splitAddressList(text))
    for (MailAddress& address : parseAddresses(piece))
      if (address.address.contains(u'@')) result.push_back(std::move(address));
  return result;
}

std::vector<MailAddress> parseAddressField(const QString& text) {
  std::vector<MailAddress> result;
  for (const QString& piece : splitAddressList(text)) {
    const std::vector<MailAddress> found = parseAddresses(piece);
    if (found.size() != 1 || !found.front().address.contains(u'@'))
      throw MailError(MailErrorKind::Rejected, QStringLiteral("\"%1\" ist keine gültige E-Mail-Adresse.").arg(piece));
    result.push_back(found.front());
  }
  return result;
}

QString addressFieldText(const std::vector<MailAddress>& list) {
  QStringList texts;
  for (const MailAddress& address : list) {
    static const QRegularExpression kSpecial(QStringLiteral("[,;\"<>@()\\[\\]:]"));
    if (address.name.isEmpty() || !address.name.contains(kSpecial)) {
      texts.append(address.text());
      continue;
    }
    QString name = address.name;
    name.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    texts.append(u'"' + name + QStringLiteral("\" <") + address.address + u'>');
  }
  return texts.join(QStringLiteral("; "));
}

QByteArray newMessageId(const QString& senderAddress) {
  QString domain = senderAddress.section(u'@', 1).trimmed();
  static const QRegularExpression kDomain(QStringLiteral("^[A-Za-z0-9.-]+$"));
  if (!kDomain.match(domain).hasMatch()) domain = QStringLiteral("velmora.invalid");
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain.toLatin1();
}

QString plainFileName(const QString& name) {
  QString base = name.section(u'/', -1).section(u'\\', -1);
  QString clean;
  for (const QChar ch : base)
    if (ch.unicode() >= 0x20 && ch != u':') clean.append(ch);
  clean = clean.trimmed();
  while (clean.startsWith(u'.')) clean.remove(0, 1);
  return clean.isEmpty() ? QStringLiteral("Anlage") : clean;
}

}  // namespace velmora::mail
