#include "platform/mail/testing/local_mail_servers.h"

#include "testsupport/test_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::mail::testing {
namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kDovecot = QStringLiteral("/usr/sbin/dovecot");
const QString kOpenssl = QStringLiteral("/usr/bin/openssl");

bool answers(int port) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  return socket.waitForConnected(200);
}

bool pythonHasModule(const QString& module) {
  QProcess probe;
  probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import ") + module});
  return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

}  // namespace

LocalServerProcesses::LocalServerProcesses() : dir_(QDir::tempPath() + QStringLiteral("/velmora-mail-XXXXXX")) {
  // Servers run as root would be privileged; a root test run hands them to "nobody".
  const passwd* user = geteuid() == 0 ? getpwnam("nobody") : getpwuid(geteuid());
  if (user) {
    serverUid_ = user->pw_uid;
    serverGid_ = user->pw_gid;
    serverUser_ = QString::fromLocal8Bit(user->pw_name);
    const group* primary = getgrgid(user->pw_gid);
    serverGroup_ = primary ? QString::fromLocal8Bit(primary->gr_name) : QString::number(user->pw_gid);
  }
  ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
}

LocalServerProcesses::~LocalServerProcesses() {
  // To look into the servers' logs after a failing test.
  if (qEnvironmentVariableIsSet("VELMORA_KEEP_MAIL_DIR")) {
    dir_.setAutoRemove(false);
    qWarning("The folder of the test servers stays: %s", qPrintable(dir_.path()));
  }
  for (auto& process : processes_) {
    process->terminate();
    if (!process->waitForFinished(10000)) {
      process->kill();
      process->waitForFinished(5000);
    }
  }
  // The files belong to the server user; the temporary folder removes them as root or as that user.
}

void LocalServerProcesses::writeFile(const QString& name, const QByteArray& content) {
  const QString path = dir_.path() + u'/' + name;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
}

std::vector<int> LocalServerProcesses::freePorts(int count) {
  // All listening at once, so that no port is handed out twice.
  std::vector<std::unique_ptr<QTcpServer>> servers;
  std::vector<int> ports;
  for (int i = 0; i < count; ++i) {
    servers.push_back(std::make_unique<QTcpServer>());
    ports.push_back(servers.back()->listen(QHostAddress::LocalHost, 0) ? servers.back()->serverPort() : 0);
  }
  return ports;
}

bool LocalServerProcesses::startServer(const QString& program, const QStringList& arguments, int port,
                                       const QString& logFile, QString* why) {
  if (!dir_.isValid() || serverUser_.isEmpty()) {
    *why = QStringLiteral("no temporary folder or server user for the test servers");
    return false;
  }
  // Everything in the folder belongs to the server user.
  const uid_t uid = serverUid_;
  const gid_t gid = serverGid_;
  if (geteuid() == 0) {
    ::chown(QFile::encodeName(dir_.path()).constData(), uid, gid);
    QDirIterator it(dir_.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) ::chown(QFile::encodeName(it.next()).constData(), uid, gid);
  }
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->setStandardOutputFile(dir_.path() + u'/' + logFile);
  process->setWorkingDirectory(dir_.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), dir_.path());
  environment.insert(QStringLiteral("PYTHONPATH"), dir_.path());
  process->setProcessEnvironment(environment);
  if (geteuid() == 0) {
    process->setChildProcessModifier([uid, gid] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
    });
  }
  process->start(program, arguments);
  if (!process->waitForStarted(10000)) {
    *why = program + QStringLiteral(" cannot be started: ") + process->errorString();
    return false;
  }
  const QDeadlineTimer deadline(30000);
  while (!answers(port)) {
    // Waiting on the process (not sleeping) lets QProcess see a server that ended at once.
    if (process->waitForFinished(50) || process->state() != QProcess::Running || deadline.hasExpired()) {
      *why = program + QStringLiteral(" does not answer on port ") + QString::number(port) + QStringLiteral(": ") +
             QString::fromLocal8Bit(velmora::testing::readFile(dir_.path() + u'/' + logFile)).left(2000);
      process->kill();
      process->waitForFinished(5000);
      return false;
    }
  }
  processes_.push_back(std::move(process));
  return true;
}

bool LocalMailServer::start(QString* why) {
  if (!QFileInfo::exists(kDovecot)) {
    *why = QStringLiteral("Dovecot is not installed (package dovecot-imapd)");
    return false;
  }
  if (!pythonHasModule(QStringLiteral("aiosmtpd"))) {
    *why = QStringLiteral("aiosmtpd is not installed (package python3-aiosmtpd)");
    return false;
  }
  const std::vector<int> ports = freePorts(3);
  imapPort_ = ports[0];
  imapsPort_ = ports[1];
  smtpPort_ = ports[2];
  const QString base = folder();
  for (const char* sub : {"run", "state", "home", "Maildir/new", "Maildir/cur", "Maildir/tmp"})
    QDir().mkpath(base + u'/' + QLatin1String(sub));
  if (tls_ && !makeCertificate(why)) return false;
  // With TLS: STARTTLS on the IMAP port, TLS from the first byte on the IMAPS port.
  const QString ssl = tls_ ? QStringLiteral("ssl = yes\nssl_cert = <%1/cert.pem\nssl_key = <%1/key.pem\n").arg(base)
                           : QStringLiteral("ssl = no\n");
  writeFile(QStringLiteral("passwd"), (kTestUser + QStringLiteral(":{PLAIN}") + kTestPassword + "::::::\n").toUtf8());
  const QString config = QStringLiteral(
                             "base_dir = %1/run\n"
                             "state_dir = %1/state\n"
                             "log_path = %1/dovecot.log\n"
                             "protocols = imap\n"
                             "listen = 127.0.0.1\n"
                             "%5"
                             "disable_plaintext_auth = no\n"
                             "auth_mechanisms = plain login\n"
                             "default_internal_user = %2\n"
                             "default_internal_group = %3\n"
                             "default_login_user = %2\n"
                             "mail_uid = %2\n"
                             "mail_gid = %3\n"
                             "first_valid_uid = 1\n"
                             "mail_location = maildir:%1/Maildir\n"
                             "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u %1/passwd\n}\n"
                             "userdb {\n  driver = static\n  args = home=%1/home\n}\n"
                             "service imap-login {\n  chroot =\n"
                             "  inet_listener imap {\n    address = 127.0.0.1\n    port = %4\n  }\n"
                             "  inet_listener imaps {\n    address = 127.0.0.1\n    port = %6\n  }\n}\n"
                             "service anvil {\n  chroot =\n}\n"
                             "namespace inbox {\n  inbox = yes\n  separator = /\n"
                             "  mailbox Sent {\n    special_use = \\Sent\n    auto = create\n  }\n}\n")
                             .arg(base, serverUser_, serverGroup_)
                             .arg(imapPort_)
                             .arg(ssl)
                             .arg(tls_ ? imapsPort_ : 0);
  writeFile(QStringLiteral("dovecot.conf"), config.toUtf8());
  QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/platform/mail/testing/maildir_sink.py"),
              base + QStringLiteral("/maildir_sink.py"));
  if (!startServer(kDovecot, {QStringLiteral("-F"), QStringLiteral("-c"), base + QStringLiteral("/dovecot.conf")},
                   imapPort_, QStringLiteral("dovecot.out"), why))
    return false;
  QStringList sink = {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                      QStringLiteral("127.0.0.1:%1").arg(smtpPort_)};
  // With TLS the sink offers STARTTLS and takes no mail before it.
  if (tls_)
    sink << QStringLiteral("--tlscert") << base + QStringLiteral("/cert.pem") << QStringLiteral("--tlskey")
         << base + QStringLiteral("/key.pem");
  sink << QStringLiteral("-c") << QStringLiteral("maildir_sink.MaildirSink") << base + QStringLiteral("/Maildir")
       << kTestUser << kTestPassword;
  return startServer(kPython, sink, smtpPort_, QStringLiteral("smtp.out"), why);
}

bool LocalServerProcesses::makeCertificate(QString* why) {
  QProcess openssl;
  openssl.setWorkingDirectory(folder());
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start(
      kOpenssl,
      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
       QStringLiteral("-keyout"), QStringLiteral("key.pem"), QStringLiteral("-out"), QStringLiteral("cert.pem"),
       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
       QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
  if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
    *why = QStringLiteral("no test certificate (package openssl): ") + openssl.errorString() + u' ' +
           QString::fromLocal8Bit(openssl.readAll()).left(500);
    return false;
  }
  return true;
}

QString LocalServerProcesses::certificateFile() const { return folder() + QStringLiteral("/cert.pem"); }

MailAccount LocalMailServer::account() const {
  MailAccount account;
  account.imapHost = QStringLiteral("127.0.0.1");
  account.imapPort = imapPort_;
  account.imapSecurity = TransportSecurity::Plain;
  account.smtpHost = QStringLiteral("127.0.0.1");
  account.smtpPort = smtpPort_;
  account.smtpSecurity = TransportSecurity::Plain;
  account.user = kTestUser;
  account.password = kTestPassword;
  account.senderAddress = QStringLiteral("tester@velmora.test");
  account.senderName = QStringLiteral("Tina Tester");
  return account;
}

std::vector<QByteArray> LocalMailServer::deliveredMessages() const {
  std::vector<QByteArray> messages;
  for (const char* sub : {"/Maildir/new", "/Maildir/cur"}) {
    const QDir dir(folder() + QLatin1String(sub));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
      messages.push_back(velmora::testing::readFile(dir.filePath(name)));
  }
  return messages;
}

bool LocalCalendarServer::start(QString* why) {
  if (!pythonHasModule(QStringLiteral("radicale"))) {
    *why = QStringLiteral("Radicale is not installed (package radicale)");
    return false;
  }
  port_ = freePorts(1).front();
  const QString base = folder();
  QDir().mkpath(base + QStringLiteral("/collections"));
  writeFile(QStringLiteral("users"), (kTestUser + u':' + kTestPassword + u'\n').toUtf8());
  if (tls_ && !makeCertificate(why)) return false;
  const QString ssl =
      tls_ ? QStringLiteral("ssl = True\ncertificate = %1/cert.pem\nkey = %1/key.pem\n").arg(base) : QString();
  const QString config = QStringLiteral(
                             "[server]\nhosts = 127.0.0.1:%2\n%3"
                             "[auth]\ntype = htpasswd\nhtpasswd_filename = %1/users\nhtpasswd_encryption = plain\n"
                             "[rights]\ntype = owner_only\n"
                             "[storage]\nfilesystem_folder = %1/collections\n"
                             "[web]\ntype = none\n"
                             "[logging]\nlevel = warning\n")
                             .arg(base)
                             .arg(port_)
                             .arg(ssl);
  writeFile(QStringLiteral("radicale.conf"), config.toUtf8());
  return startServer(kPython,
                     {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                      base + QStringLiteral("/radicale.conf")},
                     port_, QStringLiteral("radicale.out"), why);
}

CalendarAccount LocalCalendarServer::account() const {
  CalendarAccount account;
  account.url = QStringLiteral("%1://127.0.0.1:%2/%3/kalender/")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port_)
                    .arg(kTestUser);
  account.user = kTestUser;
  account.password = kTestPassword;
  return account;
}

}  // namespace velmora::mail::testing
