#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QUrl>

// The progress window of a download: which file from which server, how much
// of it has arrived, the rate and the time still to wait, and "Abbruch".
namespace velmora::database {

class DownloadProgressDialog : public QProgressDialog {
  Q_OBJECT

 public:
  DownloadProgressDialog(const QUrl& source, QWidget* parent);

  // Bytes received of the total (-1 or 0 while the server has not said).
  void showProgress(qint64 received, qint64 total);

 private:
  QUrl source_;
  QElapsedTimer clock_;
};

}  // namespace velmora::database
