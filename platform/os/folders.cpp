#include "platform/os/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace velmora::os {

namespace {

// Joins a relative path (with "\" or "/") below base; empty when it is not
// relative or its ".." components climb above base.
QString joinBelow(const QString& base, const QString& relative) {
  if (relative.startsWith(u'\\') || relative.startsWith(u'/')) return QString();
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  if (drive.match(relative).hasMatch()) return QString();

  QStringList parts;
  for (const QString& part : relative.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts)) {
    if (part == u'.') continue;
    if (part == QLatin1String("..")) {
      if (parts.isEmpty()) return QString();
      parts.removeLast();
      continue;
    }
    parts.append(part);
  }
  return parts.isEmpty() ? base : base + u'/' + parts.join(u'/');
}

QString folderFromEnvironment(const char* name) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? QString() : QDir::cleanPath(QDir(value).absolutePath());
}

}  // namespace

QString programFolder() {
  const QString home = folderFromEnvironment("VELMORA_HOME");
  if (!home.isEmpty()) return home;
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString programFolderWithSeparator() { return programFolder() + u'/'; }

QString systemPath(const QString& windowsRelative) { return joinBelow(programFolder(), windowsRelative); }

QString driveRootFolder() {
  QString folder = folderFromEnvironment("VELMORA_ROOT");
  if (folder.isEmpty()) {
    // The XDG rules take $XDG_STATE_HOME only when it is an absolute path.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    folder = QDir::isAbsolutePath(state) ? QDir::cleanPath(state) + QStringLiteral("/velmora")
                                         : QDir::homePath() + QStringLiteral("/.local/state/velmora");
  }
  QDir().mkpath(folder);
  return folder;
}

QString driveRootFile(const QString& windowsPath) {
  QString relative = windowsPath;
  if (relative.startsWith(QLatin1String("C:"), Qt::CaseInsensitive)) {
    relative.remove(0, 2);
    while (relative.startsWith(u'\\') || relative.startsWith(u'/')) relative.remove(0, 1);
  }
  if (relative.isEmpty()) return QString();
  return joinBelow(driveRootFolder(), relative);
}

}  // namespace velmora::os
