#pragma once

#include "platform/mail/mail_account.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One libcurl handle for IMAP, SMTP or HTTP (CalDAV) requests. The handle
// keeps its connection open from one request to the next, so that a series
// of IMAP commands logs on once.
namespace velmora::mail::detail {

struct CurlRequest {
  QByteArray url;
  QString host;  // for the encryption rule and the messages
  TransportSecurity security = TransportSecurity::Plain;
  QString user;
  QString password;
  QString caFile;
  QByteArray protocols;              // allowed schemes, e.g. "imap,imaps"
  QByteArray customRequest;          // IMAP command or HTTP method
  std::optional<QByteArray> upload;  // IMAP APPEND, SMTP message, HTTP PUT
  QByteArray requestBody;            // HTTP body of a custom method (REPORT, MKCALENDAR)
  QList<QByteArray> httpHeaders;
  QByteArray mailFrom;               // SMTP envelope sender
  QList<QByteArray> mailRecipients;  // SMTP envelope recipients
};

struct CurlResponse {
  long responseCode = 0;  // the HTTP status or the last IMAP/SMTP reply code
  QByteArray body;        // the data, or the untagged lines of a custom IMAP command
  QList<QByteArray> headerLines;

  // The value of an HTTP response header, empty when absent.
  QByteArray header(const QByteArray& name) const;
};

class CurlSession {
 public:
  CurlSession();
  ~CurlSession();
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // Runs one request. A transport failure (no connection, login refused,
  // encryption failed, command refused) raises MailError with a German
  // message; an HTTP status is left to the caller.
  CurlResponse perform(const CurlRequest& request);

 private:
  void* handle_ = nullptr;
};

// The server part of an URL: "host:port", IPv6 addresses in brackets.
QByteArray hostAndPort(const QString& host, int port);

}  // namespace velmora::mail::detail
