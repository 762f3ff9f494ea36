#include "platform/os/processes.h"

#include <QDir>
#include <QFile>

#include <climits>

#include <unistd.h>

namespace velmora::os {

namespace {

QString baseName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QByteArray readProcFile(const QString& path) {
  QFile file(path);
  // /proc files report size 0; read until the end.
  return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
}

QString executableName(const QString& procDir) {
  char target[PATH_MAX];
  const ssize_t length =
      ::readlink(QFile::encodeName(procDir + QStringLiteral("/exe")).constData(), target, sizeof target);
  if (length > 0) {
    QString path = QFile::decodeName(QByteArray(target, length));
    // A program whose file was replaced or removed while it runs.
    if (path.endsWith(QLatin1String(" (deleted)"))) path.chop(10);
    return baseName(path);
  }
  const QByteArray commandLine = readProcFile(procDir + QStringLiteral("/cmdline"));
  const QByteArray argv0 = commandLine.left(commandLine.indexOf('\0'));
  if (!argv0.isEmpty()) return baseName(QFile::decodeName(argv0));
  return QFile::decodeName(readProcFile(procDir + QStringLiteral("/comm"))).trimmed();
}

bool isZombie(const QString& procDir) {
  // "pid (name) state ...": the state follows the last ')', since the name may hold one.
  const QByteArray stat = readProcFile(procDir + QStringLiteral("/stat"));
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0 || close + 2 >= stat.size()) return false;
  const char state = stat[close + 2];
  return state == 'Z' || state == 'X';
}

// The real user id: the first of the four ids of the "Uid:" line.
bool hasRealUser(const QString& procDir, uid_t user) {
  const QByteArray status = readProcFile(procDir + QStringLiteral("/status"));
  for (const QByteArray& line : status.split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    bool ok = false;
    const qulonglong realUser = line.mid(4).simplified().split(' ').value(0).toULongLong(&ok);
    return ok && realUser == user;
  }
  return false;
}

bool isNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (!c.isDigit()) return false;
  }
  return true;
}

}  // namespace

int countProcesses(const QString& wanted, uid_t realUser) {
  int count = 0;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    if (!isNumber(entry)) continue;
    const QString procDir = QStringLiteral("/proc/") + entry;
    if (executableName(procDir) == wanted && hasRealUser(procDir, realUser) && !isZombie(procDir)) ++count;
  }
  return count;
}

int countOwnUsersProcesses(const QString& executableName) { return countProcesses(executableName, ::getuid()); }

}  // namespace velmora::os
