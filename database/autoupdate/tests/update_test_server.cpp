/*
 * Answers HTTP requests from maps in memory, over TLS or plain TCP. The constructor makes the
 * certificate if needed and listens on a free port; accept then hooks up each connection, and
 * answer collects its request, records the path and replies once. All of it runs on signals, so
 * the thread's event loop must be turning while a client waits.
 */
#include "database/autoupdate/tests/update_test_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>

namespace velmora::database::testing {

namespace {

// A self-signed certificate for 127.0.0.1 (it is its own authority).
QString makeCertificate(const QString& folder, QString& keyFile) {
  QDir().mkpath(folder);
  const QString cert = QDir(folder).filePath(QStringLiteral("server-cert.pem"));
  keyFile = QDir(folder).filePath(QStringLiteral("server-key.pem"));
  QProcess openssl;
  // -nodes leaves the key without a passphrase, so it can be loaded unattended. The subjectAltName
  // entry is needed because clients compare the address they connect to with it.
  openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                            "-nodes", "-keyout", keyFile, "-out", cert, "-days", "2", "-subj",
                                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
  // An empty path reports the failure, also when openssl cannot be started or takes longer than 20
  // seconds.
  if (!openssl.waitForFinished(20000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
    return {};
  return cert;
}

}  // namespace

// The early returns leave server_ null, so problem() must be checked before base() is called.
UpdateTestServer::UpdateTestServer(Kind kind, const QString& certificateFolder) : kind_(kind) {
  if (kind == Kind::Https) {
    if (!QSslSocket::supportsSsl()) {
      problem_ = QStringLiteral("no TLS backend");
      return;
    }
    QString keyFile;
    caFile_ = makeCertificate(certificateFolder, keyFile);
    QFile key(keyFile);
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caFile_);
    if (caFile_.isEmpty() || certificates.isEmpty() || !key.open(QIODevice::ReadOnly)) {
      problem_ = QStringLiteral("openssl could not make a certificate");
      return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.first());
    // The algorithm has to match the EC key made above.
    configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
    // The server asks no certificate of its clients; their check of the server is not affected.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto ssl = std::make_unique<QSslServer>();
    ssl->setSslConfiguration(configuration);
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &UpdateTestServer::accept);
  // Port 0 lets the system choose a free port, which base() reads back, so several servers can run
  // side by side.
  if (!server_->listen(QHostAddress::LocalHost, 0)) problem_ = server_->errorString();
}

UpdateTestServer::~UpdateTestServer() = default;

QString UpdateTestServer::base() const {
  return (kind_ == Kind::Https ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) +
         QString::number(server_->serverPort());
}

void UpdateTestServer::accept() {
  // One signal may stand for several waiting connections.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void UpdateTestServer::answer(QTcpSocket* socket) {
  // A request can arrive in pieces, so its bytes are gathered in a property of the socket until
  // the blank line ends the header. The second property prevents another answer if more data
  // follows.
  const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);

  // "GET /upd/update24.inf HTTP/1.1" gives three words, the second being the path.
  const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
  const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
  // Recorded before the lookups, so redirected and unknown paths are listed too.
  requested_.append(path);
  // Comes before the files, so a redirect wins over a file served under the same path.
  if (redirects_.contains(path)) {
    socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirects_[path].toUtf8() +
                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
    return;
  }
  if (!files_.contains(path)) {
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
    return;
  }
  const QByteArray& body = files_[path];
  socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
  if (stalling_.contains(path)) {
    // The connection stays open: closing it would give the client a broken download instead of a
    // waiting one.
    socket->write(body.left(body.size() / 2));  // and nothing more
    return;
  }
  socket->write(body);
  // Closes only after the bytes still queued have been written.
  socket->disconnectFromHost();
}

}  // namespace velmora::database::testing
