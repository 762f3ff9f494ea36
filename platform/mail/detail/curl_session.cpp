#include "platform/mail/detail/curl_session.h"

#include "platform/mail/mail_error.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <cstring>
#include <mutex>

#include <curl/curl.h>

namespace velmora::mail::detail {
namespace {

// Larger answers are refused: no mail or calendar the program handles comes
// near it, and a broken server must not fill the memory.
constexpr qsizetype kMaxResponseBytes = qsizetype(256) * 1024 * 1024;

void initialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UploadSource {
  const QByteArray* data = nullptr;
  qsizetype position = 0;
};

struct Sink {
  QByteArray* data = nullptr;
  bool overflow = false;
};

size_t writeBody(char* bytes, size_t size, size_t count, void* userData) {
  auto* sink = static_cast<Sink*>(userData);
  const size_t length = size * count;
  if (sink->data->size() + qsizetype(length) > kMaxResponseBytes) {
    sink->overflow = true;
    return 0;
  }
  sink->data->append(bytes, qsizetype(length));
  return length;
}

size_t writeHeader(char* bytes, size_t size, size_t count, void* userData) {
  auto* lines = static_cast<QList<QByteArray>*>(userData);
  const size_t length = size * count;
  lines->append(QByteArray(bytes, qsizetype(length)).trimmed());
  return length;
}

size_t readUpload(char* buffer, size_t size, size_t count, void* userData) {
  auto* source = static_cast<UploadSource*>(userData);
  const qsizetype left = source->data->size() - source->position;
  const qsizetype chunk = std::min<qsizetype>(left, qsizetype(size * count));
  std::memcpy(buffer, source->data->constData() + source->position, size_t(chunk));
  source->position += chunk;
  return size_t(chunk);
}

QString describe(CURLcode code, const char* errorBuffer) {
  const QString detail = QString::fromUtf8(errorBuffer).trimmed();
  return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

[[noreturn]] void raise(CURLcode code, const char* errorBuffer, const QString& host) {
  const QString detail = describe(code, errorBuffer);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      throw MailError(MailErrorKind::Unreachable,
                      QStringLiteral("Der Server %1 ist nicht erreichbar (%2).").arg(host, detail));
    case CURLE_LOGIN_DENIED:
      throw MailError(
          MailErrorKind::Login,
          QStringLiteral("Der Server %1 hat die Anmeldung abgelehnt: Benutzername oder Kennwort ist falsch.")
              .arg(host));
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      throw MailError(MailErrorKind::Tls,
                      QStringLiteral("Die verschlüsselte Verbindung zum Server %1 konnte nicht aufgebaut werden (%2).")
                          .arg(host, detail));
    case CURLE_REMOTE_FILE_NOT_FOUND:
      throw MailError(MailErrorKind::NotFound,
                      QStringLiteral("Der Server %1 kennt das Gesuchte nicht (%2).").arg(host, detail));
    default:
      throw MailError(MailErrorKind::Rejected,
                      QStringLiteral("Der Server %1 hat den Auftrag abgelehnt (%2).").arg(host, detail));
  }
}

struct StringList {
  curl_slist* list = nullptr;
  ~StringList() { curl_slist_free_all(list); }
  void add(const QByteArray& line) {
    curl_slist* grown = curl_slist_append(list, line.constData());
    if (!grown) throw std::bad_alloc();
    list = grown;
  }
};

}  // namespace

QByteArray CurlResponse::header(const QByteArray& name) const {
  for (const QByteArray& line : headerLines) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

CurlSession::CurlSession() {
  initialiseCurl();
  handle_ = curl_easy_init();
  if (!handle_) throw std::bad_alloc();
}

CurlSession::~CurlSession() { curl_easy_cleanup(static_cast<CURL*>(handle_)); }

CurlResponse CurlSession::perform(const CurlRequest& request) {
  if (request.security == TransportSecurity::Plain && !isLoopbackHost(request.host))
    throw MailError(MailErrorKind::Tls, QStringLiteral("Unverschlüsselte Verbindungen sind nur zu diesem Rechner "
                                                       "erlaubt; bitte STARTTLS oder TLS für den Server %1 "
                                                       "einstellen.")
                                            .arg(request.host));
  CURL* curl = static_cast<CURL*>(handle_);
  // A reset clears the options of the last request but keeps its connection.
  curl_easy_reset(curl);

  CurlResponse response;
  Sink sink{&response.body};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  UploadSource uploadSource;
  StringList headers;
  StringList recipients;
  const QByteArray user = request.user.toUtf8();
  const QByteArray password = request.password.toUtf8();
  const QByteArray caFile = request.caFile.toLocal8Bit();

  curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  // A server that stops answering ends the request instead of hanging it.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  if (!request.protocols.isEmpty()) curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.protocols.constData());
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  if (request.security == TransportSecurity::StartTls) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (!user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // The credentials go with the AUTH command itself (one round trip fewer;
    // IMAP servers get it only when they offer SASL-IR).
    curl_easy_setopt(curl, CURLOPT_SASL_IR, 1L);
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, writeHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headerLines);
  if (!request.customRequest.isEmpty())
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.customRequest.constData());
  if (request.upload) {
    uploadSource.data = &*request.upload;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &uploadSource);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.upload->size()));
  }
  if (!request.requestBody.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.requestBody.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.requestBody.size()));
  }
  for (const QByteArray& line : request.httpHeaders) headers.add(line);
  if (headers.list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  if (!request.mailFrom.isEmpty()) curl_easy_setopt(curl, CURLOPT_MAIL_FROM, request.mailFrom.constData());
  for (const QByteArray& recipient : request.mailRecipients) recipients.add(recipient);
  if (recipients.list) curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.list);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
  // Nothing of the request's secrets stays in the handle.
  curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  if (sink.overflow)
    throw MailError(MailErrorKind::Protocol,
                    QStringLiteral("Die Antwort des Servers %1 ist zu groß.").arg(request.host));
  if (code != CURLE_OK) raise(code, errorBuffer, request.host);
  return response;
}

QByteArray hostAndPort(const QString& host, int port) {
  // A host name from the settings must not change what the URL says (no
  // user part, path or second host).
  static const QRegularExpression kHostName(
      QStringLiteral("^([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\\.)*"
                     "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?$"));
  const bool ipv6 = host.contains(u':') && !QHostAddress(host).isNull();
  if ((!ipv6 && !kHostName.match(host).hasMatch()) || port <= 0 || port > 65535)
    throw MailError(MailErrorKind::NotConfigured,
                    QStringLiteral("Der Server \"%1\" mit dem Port %2 ist keine gültige Angabe.").arg(host).arg(port));
  QByteArray text = host.toUtf8();
  if (text.contains(':') && !text.startsWith('[')) text = '[' + text + ']';
  return text + ':' + QByteArray::number(port);
}

}  // namespace velmora::mail::detail
