#include "database/autoupdate/web_copy.h"

#include "database/autoupdate/download_progress_dialog.h"
#include "database/autoupdate/update_address.h"
#include "platform/ui/translate.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <memory>

namespace velmora::database {

namespace {

WebCopyResult failed(const QString& text, bool connection = false) {
  WebCopyResult result;
  result.connectionError = connection;
  result.errorText = text;
  return result;
}

// The errors below 100 are the transport's: refused, host not found, timeout,
// TLS handshake, ...
bool isConnectionError(QNetworkReply::NetworkError error) {
  return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
         error != QNetworkReply::OperationCanceledError;  // decided by the caller
}

bool applyTrustedCa(QNetworkRequest& request, const QString& caFile, QString& error) {
  if (caFile.isEmpty()) return true;
  const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caFile, QSsl::Pem);
  if (certificates.isEmpty()) {
    error = ui::translate("Die Zertifikatsdatei kann nicht gelesen werden: ") + caFile;
    return false;
  }
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(certificates);
  request.setSslConfiguration(configuration);
  return true;
}

}  // namespace

WebCopyResult webCopy(const WebCopyRequest& request, QWidget* dialogParent) {
  if (!isAllowedUpdateAddress(request.source))
    return failed(ui::translate("Die Adresse ist nicht erlaubt (nur https): ") + request.source.toString());

  QNetworkRequest get(request.source);
  get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  get.setTransferTimeout(request.transferTimeoutMs);
  QString error;
  if (!applyTrustedCa(get, request.trustedCaFile, error)) return failed(error);

  QSaveFile target(request.targetFile);
  if (!target.open(QIODevice::WriteOnly))
    return failed(ui::translate("Die Datei kann nicht geschrieben werden: ") + request.targetFile);

  QNetworkAccessManager network;
  std::unique_ptr<QNetworkReply> reply(network.get(get));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  bool writeFailed = false;
  bool cancelled = false;
  qint64 received = 0;
  std::unique_ptr<DownloadProgressDialog> progress;
  // The progress follows the data itself: the reply's own progress signal
  // is throttled and can miss the last chunk before a pause. A modal
  // progress window handles events while it updates, so new data can come
  // in during an update; it is shown after the update instead of inside it.
  bool updating = false;
  const auto showProgress = [&] {
    if (!progress || cancelled || updating) return;
    updating = true;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    qint64 shown = -1;
    while (shown != received && !cancelled) {
      shown = received;
      progress->showProgress(shown, length.isValid() ? length.toLongLong() : -1);
    }
    updating = false;
  };
  const auto takeData = [&] {
    if (!reply->isOpen()) return;
    const QByteArray chunk = reply->readAll();
    hash.addData(chunk);
    if (target.write(chunk) != chunk.size()) writeFailed = true;
    received += chunk.size();
    showProgress();
  };
  QObject::connect(reply.get(), &QNetworkReply::readyRead, takeData);

  if (request.showProgress) {
    progress = std::make_unique<DownloadProgressDialog>(request.source, dialogParent);
    QObject::connect(progress.get(), &QProgressDialog::canceled, reply.get(), [&] {
      cancelled = true;
      reply->abort();
    });
    progress->show();
  }

  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  if (!cancelled) takeData();
  if (progress) progress->hide();

  if (cancelled) return failed(ui::translate("Der Download wurde abgebrochen."));
  if (reply->error() != QNetworkReply::NoError) {
    // Not cancelled by the user: the transfer timeout ended it.
    const bool connection =
        isConnectionError(reply->error()) || reply->error() == QNetworkReply::OperationCanceledError;
    return failed(connection ? ui::translate("Verbindung kann nicht aufgebaut werden.") : reply->errorString(),
                  connection);
  }
  if (!isAllowedUpdateAddress(reply->url()))
    return failed(ui::translate("Die Adresse ist nicht erlaubt (nur https): ") + reply->url().toString());
  if (writeFailed) return failed(ui::translate("Die Datei kann nicht geschrieben werden: ") + request.targetFile);
  if (!request.expectedSha256.isEmpty() &&
      QString::fromLatin1(hash.result().toHex()) != request.expectedSha256.toLower())
    return failed(ui::translate("Die Prüfsumme (SHA-256) der Datei stimmt nicht: ") + request.source.toString());
  if (!target.commit()) return failed(ui::translate("Die Datei kann nicht geschrieben werden: ") + request.targetFile);
  if (request.executable)
    QFile::setPermissions(request.targetFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  WebCopyResult done;
  done.done = true;
  return done;
}

}  // namespace velmora::database
