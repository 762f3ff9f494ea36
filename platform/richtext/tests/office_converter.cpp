#include "platform/richtext/tests/office_converter.h"

#include "testsupport/test_environment.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace velmora::richtext::testing {

namespace {

// A first start with a fresh profile takes a few seconds; this only bounds a
// hanging soffice.
constexpr int kConversionTimeoutMs = 180000;

}  // namespace

OfficeConverter::OfficeConverter()
    : program_(QStandardPaths::findExecutable(QStringLiteral("soffice"))),
      profile_(velmora::testing::tempDir() + QStringLiteral("/office-profile-XXXXXX")) {}

QString OfficeConverter::reason() const {
  return available()
             ? QString()
             : QStringLiteral("LibreOffice (soffice) ist nicht installiert: Prüfung mit LibreOffice übersprungen.");
}

QString OfficeConverter::convert(const QStringList& files, const QString& target, const QString& folder) {
  if (!available()) return reason();
  if (!profile_.isValid()) return QStringLiteral("no profile folder: ") + profile_.errorString();
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), profile_.path());
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  QStringList arguments{
      QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile_.path() + "/user").toString(),
      QStringLiteral("--headless"),
      QStringLiteral("--norestore"),
      QStringLiteral("--convert-to"),
      target,
      QStringLiteral("--outdir"),
      folder};
  arguments += files;
  process.start(program_, arguments);
  if (!process.waitForFinished(kConversionTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return QStringLiteral("soffice did not finish: ") + QString::fromLocal8Bit(process.readAll());
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(process.readAll());
  }
  return {};
}

}  // namespace velmora::richtext::testing
