// The download component: progress while the bytes come, cancel, and the
// local "file:" address.
#include "database/autoupdate/download_progress_dialog.h"
#include "database/autoupdate/tests/update_test_support.h"
#include "database/autoupdate/web_copy.h"

#include <QFile>
#include <QPushButton>
#include <QUrl>

namespace velmora::database {
namespace {

using namespace testing;

class DownloadTest : public UpdateTest {};

// Leaves the other fields at their defaults, so each test sets just the checksum, progress or
// certificate it is about.
WebCopyRequest copyRequest(const QUrl& source, const QString& target) {
  WebCopyRequest request;
  request.source = source;
  request.targetFile = target;
  return request;
}

TEST_F(DownloadTest, TheProgressWindowShowsTheBytesAndCancelLeavesNoFile) {
  // One megabyte, so that half of it is exactly 512 KB and the label can be compared as text.
  const QByteArray installer(1024 * 1024, 'x');
  server->serve("/files/big.sh", installer);
  // The server announces the full length but sends only half, so the download waits at a known
  // point and the cancel does not race with its end.
  server->stallHalfway("/files/big.sh");
  int valueAtCancel = -1;
  QString label;
  ModalResponder<DownloadProgressDialog> cancelHalfway([&](DownloadProgressDialog& dialog) {
    // Waits until the first half has arrived, then cancels.
    auto* poll = new QTimer(&dialog);
    // poll is captured by value, because the local pointer is gone when the timer fires; the other
    // variables belong to the test and outlive the window. The timer is a child of the dialog and
    // ends with it.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      if (dialog.value() < 500) return;
      // Stopped first, so that a further tick cannot click a second time.
      poll->stop();
      valueAtCancel = dialog.value();
      label = dialog.labelText();
      dialog.findChild<QPushButton*>()->click();  // "Abbruch"
    });
    poll->start(10);
  });

  const QString target = inUpdateFolder("big.sh");
  WebCopyRequest request = copyRequest(QUrl(server->base() + "/files/big.sh"), target);
  request.expectedSha256 = QString::fromLatin1(sha256Hex(installer));
  request.showProgress = true;
  request.executable = true;
  request.trustedCaFile = server->caFile();
  const WebCopyResult result = webCopy(request);
  EXPECT_EQ(cancelHalfway.shown(), 1);
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.errorText, "Der Download wurde abgebrochen.");
  // 524288 * 1000 / 1048576 = 500 on the bar's scale of 1000.
  EXPECT_EQ(valueAtCancel, 500) << "half of the file had come";
  EXPECT_TRUE(label.contains("Datei: big.sh")) << label.toStdString();
  EXPECT_TRUE(label.contains("Fortschritt: 512 KB von 1024 KB")) << label.toStdString();
  EXPECT_FALSE(QFile::exists(target));
  // The whole folder is looked at, since a partial file could carry another name than the target.
  EXPECT_EQ(QDir(core::updateFolder()).entryList(QDir::Files), QStringList()) << "no part file left";
}

TEST_F(DownloadTest, ALocalFileAddressIsCopiedAndChecked) {
  const QString source = QDir(velmora::testing::tempDir()).filePath("medium/setup.sh");
  QDir().mkpath(QFileInfo(source).absolutePath());
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  const QString target = inUpdateFolder("setup.sh");

  struct Row {
    const char* name;
    QString checksum;
    bool done;
  };
  // The capitals row requires the comparison of checksums to ignore case.
  const Row rows[] = {
      {"the right checksum", QString::fromLatin1(sha256Hex("#!/bin/sh\n")), true},
      {"the right checksum in capitals", QString::fromLatin1(sha256Hex("#!/bin/sh\n")).toUpper(), true},
      {"a wrong checksum", QString::fromLatin1(sha256Hex("#!/bin/bash\n")), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Otherwise the file from an earlier row would still be there when the wrong checksum is
    // tried.
    QFile::remove(target);
    WebCopyRequest request = copyRequest(QUrl::fromLocalFile(source), target);
    request.expectedSha256 = row.checksum;
    const WebCopyResult result = webCopy(request);
    EXPECT_EQ(result.done, row.done) << result.errorText.toStdString();
    EXPECT_EQ(QFile::exists(target), row.done);
  }
  // A missing local file is a failure, but must not be reported as a connection error.
  const WebCopyResult missing = webCopy(copyRequest(QUrl::fromLocalFile(source + ".missing"), target));
  EXPECT_FALSE(missing.done);
  EXPECT_FALSE(missing.connectionError);
}

TEST_F(DownloadTest, AServerThatIsNotThereIsAConnectionError) {
  // Nothing is expected to listen on port 1, so the connection is refused without any outside
  // network.
  const WebCopyResult result = webCopy(copyRequest(QUrl("https://127.0.0.1:1/x"), inUpdateFolder("x")));
  EXPECT_FALSE(result.done);
  EXPECT_TRUE(result.connectionError);
  EXPECT_EQ(result.errorText, "Verbindung kann nicht aufgebaut werden.");
}

}  // namespace
}  // namespace velmora::database
