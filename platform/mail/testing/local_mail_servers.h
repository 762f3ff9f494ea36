#pragma once

#include "platform/mail/mail_account.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Real local servers for the tests of the mail client: Dovecot (IMAP), an
// SMTP sink (aiosmtpd with maildir_sink.py) that delivers into the IMAP
// user's Maildir, and Radicale (CalDAV). Each listens on 127.0.0.1 on a free
// port, keeps its configuration and data in a temporary folder and runs as
// an unprivileged user ("nobody" when the test runs as root). The servers
// stop when the object goes; with VELMORA_KEEP_MAIL_DIR set, their folder
// (configuration, data, logs) stays for a look after a failing test.
namespace velmora::mail::testing {

class LocalServerProcesses {
 public:
  LocalServerProcesses();
  ~LocalServerProcesses();
  LocalServerProcesses(const LocalServerProcesses&) = delete;
  LocalServerProcesses& operator=(const LocalServerProcesses&) = delete;

  // Before start: the servers speak TLS with a certificate of their own for
  // localhost and 127.0.0.1, which certificateFile holds (to be trusted
  // through the account's certificate file).
  void enableTls() { tls_ = true; }
  QString certificateFile() const;

 protected:
  // Makes the certificate and its key (cert.pem, key.pem in the folder).
  bool makeCertificate(QString* why);
  // The folder the servers use (owned by the server user).
  QString folder() const { return dir_.path(); }
  void writeFile(const QString& name, const QByteArray& content);
  // Starts a program as the server user and waits until it answers on port;
  // false with why when it cannot start.
  bool startServer(const QString& program, const QStringList& arguments, int port, const QString& logFile,
                   QString* why);
  static std::vector<int> freePorts(int count);

  QString serverUser_;
  QString serverGroup_;
  bool tls_ = false;

 private:
  QTemporaryDir dir_;
  unsigned serverUid_ = 0;
  unsigned serverGid_ = 0;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

// Dovecot and the SMTP sink: one mailbox user "tester".
class LocalMailServer : public LocalServerProcesses {
 public:
  // With TLS (enableTls before start): STARTTLS on the IMAP and SMTP ports,
  // TLS from the first byte on imapsPort.
  // False with a message when a server cannot start (not installed).
  bool start(QString* why);
  // The account of the user, plain on 127.0.0.1.
  MailAccount account() const;
  // The messages in the inbox's Maildir as they arrived, each beginning with
  // the sink's envelope headers X-Sink-Mail-From and X-Sink-Rcpt-To.
  std::vector<QByteArray> deliveredMessages() const;
  int imapsPort() const { return imapsPort_; }

 private:
  int imapPort_ = 0;
  int imapsPort_ = 0;
  int smtpPort_ = 0;
};

// Radicale with one user "tester"; the calendar collection does not exist
// until the client makes it. With TLS it answers https only.
class LocalCalendarServer : public LocalServerProcesses {
 public:
  bool start(QString* why);
  CalendarAccount account() const;

 private:
  int port_ = 0;
};

inline const QString kTestUser = QStringLiteral("tester");
inline const QString kTestPassword = QStringLiteral("Geheim-42");

}  // namespace velmora::mail::testing
