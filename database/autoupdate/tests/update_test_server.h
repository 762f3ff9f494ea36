#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <memory>

// A small web server on 127.0.0.1 for the update tests: https with a
// certificate made for the test run (openssl), or plain http to show that
// plain http is never asked. It answers GET with the files it was given,
// 404 for the rest, and records every path asked for.
namespace velmora::database::testing {

class UpdateTestServer : public QObject {
  Q_OBJECT

 public:
  enum class Kind { Https, PlainHttp };

  // The certificate and key go to certificateFolder (https only).
  UpdateTestServer(Kind kind, const QString& certificateFolder);
  ~UpdateTestServer() override;

  // Empty when the server runs; otherwise why it does not.
  const QString& problem() const { return problem_; }
  // The certificate file (PEM) the client must trust.
  QString caFile() const { return caFile_; }
  // "https://127.0.0.1:<port>" (or "http://...").
  QString base() const;

  // Serves the bytes under the path ("/upd/update24.inf").
  void serve(const QString& path, const QByteArray& body) { files_[path] = body; }
  // Answers the path with a redirect to the address.
  void redirect(const QString& path, const QString& address) { redirects_[path] = address; }
  // Serves the path's header and the first half of its bytes, then waits
  // without sending more (for the progress and cancel of a download).
  void stallHalfway(const QString& path) { stalling_.append(path); }

  // Serves nothing any more.
  void clear() {
    files_.clear();
    stalling_.clear();
    redirects_.clear();
  }

  const QStringList& requested() const { return requested_; }

 private:
  void accept();
  void answer(QTcpSocket* socket);

  Kind kind_;
  std::unique_ptr<QTcpServer> server_;
  QString problem_;
  QString caFile_;
  QMap<QString, QByteArray> files_;
  QStringList stalling_;
  QMap<QString, QString> redirects_;
  QStringList requested_;
};

}  // namespace velmora::database::testing
