#include "platform/os/programs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace velmora::os {

namespace {

bool cannotStart(const QString& program, const QProcess& process, QString* errorText) {
  if (errorText != nullptr) {
    *errorText =
        QStringLiteral("Das Programm „%1“ konnte nicht gestartet werden: %2").arg(program, process.errorString());
  }
  return false;
}

// A text with a scheme of two letters or more is a URL; "C:\..." is a path.
bool isUrl(const QString& text) {
  const QUrl url(text);
  return url.isValid() && url.scheme().size() > 1;
}

}  // namespace

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder, bool wait,
                  int* exitCode, QString* errorText) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  if (!wait) return process.startDetached() || cannotStart(program, process, errorText);

  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  if (!process.waitForStarted(-1)) return cannotStart(program, process, errorText);
  process.waitForFinished(-1);
  if (exitCode != nullptr) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return true;
}

bool openDocument(const QString& pathOrUrl) {
  const QUrl url = isUrl(pathOrUrl) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}

}  // namespace velmora::os
