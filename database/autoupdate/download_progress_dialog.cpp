/*
 * Builds the label and bar of a running download from two numbers, the bytes received and the
 * total. The constructor starts the clock and shows the empty state; each later showProgress call
 * recomputes everything from the totals so far, so the rate is an average since the window was
 * created.
 */
#include "database/autoupdate/download_progress_dialog.h"

#include "platform/ui/translate.h"

#include <QFileInfo>

namespace velmora::database {

namespace {

// Rounds up, so that a started kilobyte counts: 1 byte gives 1 KB, 1025 bytes give 2 KB, and 0
// stays 0.
QString kilobytes(qint64 bytes) { return QString::number((bytes + 1023) / 1024) + QStringLiteral(" KB"); }

}  // namespace

DownloadProgressDialog::DownloadProgressDialog(const QUrl& source, QWidget* parent)
    : QProgressDialog(parent), source_(source) {
  setObjectName(QStringLiteral("WebCopyProgress"));
  setWindowTitle(ui::translate("Downloading"));
  setCancelButtonText(ui::translate("Abbruch"));
  setWindowModality(Qt::ApplicationModal);
  setMinimumDuration(0);
  // Without these two the window would reset and hide itself on reaching the maximum.
  setAutoClose(false);
  setAutoReset(false);
  setMinimumWidth(380);
  // An empty range shows a busy bar until a total is known.
  setRange(0, 0);
  clock_.start();
  showProgress(0, -1);
}

void DownloadProgressDialog::showProgress(qint64 received, qint64 total) {
  const QString from = source_.isLocalFile() ? QFileInfo(source_.toLocalFile()).absolutePath() : source_.host();
  QString text = ui::translate("Datei:") + u' ' + source_.fileName() + u'\n' + ui::translate("von") + u' ' + from +
                 u'\n' + ui::translate("Fortschritt:") + u' ' + kilobytes(received);
  if (total > 0) text += u' ' + ui::translate("von") + u' ' + kilobytes(total);
  const qint64 elapsedMs = clock_.elapsed();
  // Both divisions below need a divisor above zero.
  if (elapsedMs > 0 && received > 0) {
    const qint64 bytesPerSecond = received * 1000 / elapsedMs;
    text += u'\n' + ui::translate("Geschw.") + u' ' + kilobytes(bytesPerSecond) + QStringLiteral("/s");
    // With 512 of 1024 KB after 2000 ms the rate is 256 KB/s, and the time left 2 + 1 = 3 s.
    if (total > received && bytesPerSecond > 0)
      text += u'\n' + ui::translate("geschätzte Zeit:") + u' ' +
              QString::number((total - received) / bytesPerSecond + 1) + QStringLiteral(" s");
  }
  setLabelText(text);
  // Last: a modal window handles events while its value changes.
  if (total > 0) {
    // Thousandths instead of bytes keep the value within int for large files.
    setRange(0, 1000);
    setValue(int(received * 1000 / total));
  }
}

}  // namespace velmora::database
