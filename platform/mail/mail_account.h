#pragma once

#include <QString>

namespace velmora::mail {

// How a connection is protected. Real servers are reached with STARTTLS or
// TLS from the first byte, with the server's certificate checked; an
// unencrypted connection is allowed to this machine only (local test servers).
enum class TransportSecurity { Plain, StartTls, Tls };

// One mail account: where mail is read (IMAP) and sent (SMTP). The password
// is held in the clear in memory only; it is stored protected in the settings
// and never logged or shown.
struct MailAccount {
  QString imapHost;
  int imapPort = 143;
  TransportSecurity imapSecurity = TransportSecurity::StartTls;
  QString smtpHost;
  int smtpPort = 587;
  TransportSecurity smtpSecurity = TransportSecurity::StartTls;
  QString user;      // for IMAP and SMTP
  QString password;  // secret
  QString senderAddress;
  QString senderName;
  // The folder where written mail waits until it is sent (created when
  // missing), and the folder for copies of sent mail: empty means the
  // server's folder marked as "sent", else "Sent".
  QString outboxFolder = QStringLiteral("Postausgang");
  QString sentFolder;
  QString caFile;  // a file of certificates to trust (a company CA) in place of the system's list; empty: the system's

  bool isConfigured() const { return !imapHost.isEmpty() && !smtpHost.isEmpty(); }
};

// The calendar: one CalDAV calendar collection. An "https:" URL is
// encrypted with the certificate checked; "http:" is allowed to this machine
// only.
struct CalendarAccount {
  QString url;  // the collection, e.g. https://dav.example.de/anna/kalender/
  QString user;
  QString password;  // secret
  QString caFile;

  bool isConfigured() const { return !url.isEmpty(); }
};

// True for names that reach this machine only ("localhost", 127.0.0.0/8, ::1).
bool isLoopbackHost(const QString& host);

}  // namespace velmora::mail
