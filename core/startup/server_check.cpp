#include "core/startup/server_check.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpSocket>

namespace velmora::core {

namespace {

constexpr char kEnginePlugin[] = "libEngine12.so";

// The folders a pattern names: itself, or for a pattern with "*" in one
// component, every existing folder that component matches.
QStringList expandFolderPattern(const QString& pattern) {
  const qsizetype star = pattern.indexOf(u'*');
  if (star < 0) return {pattern};
  const qsizetype head = pattern.lastIndexOf(u'/', star);
  const qsizetype tail = pattern.indexOf(u'/', star);
  const QString parent = pattern.left(head);
  const QString component = pattern.mid(head + 1, tail < 0 ? -1 : tail - head - 1);
  const QString rest = tail < 0 ? QString() : pattern.mid(tail);
  QStringList folders;
  for (const QString& name : QDir(parent).entryList({component}, QDir::Dirs | QDir::NoDotAndDotDot))
    folders += expandFolderPattern(parent + u'/' + name + rest);
  return folders;
}

DatabaseServerProbe& installedProbe() {
  static DatabaseServerProbe probe = defaultDatabaseServerProbe();
  return probe;
}

}  // namespace

DatabaseServerProbe defaultDatabaseServerProbe() {
  DatabaseServerProbe probe;
  probe.pluginFolders = {QStringLiteral("/usr/lib/*/firebird/3.0/plugins"),
                         QStringLiteral("/usr/lib/firebird/3.0/plugins"), QStringLiteral("/opt/firebird/plugins")};
  return probe;
}

bool embeddedEngineInstalled(const QStringList& pluginFolders) {
  for (const QString& pattern : pluginFolders) {
    for (const QString& folder : expandFolderPattern(pattern)) {
      if (QFileInfo(QDir(folder).filePath(QString::fromLatin1(kEnginePlugin))).isFile()) return true;
    }
  }
  return false;
}

bool serverAnswers(const QString& host, quint16 port, int timeoutMs) {
  QTcpSocket socket;
  socket.connectToHost(host, port);
  const bool connected = socket.waitForConnected(timeoutMs);
  socket.abort();
  return connected;
}

bool databaseServerAvailable(const DatabaseServerProbe& probe) {
  return embeddedEngineInstalled(probe.pluginFolders) || serverAnswers(probe.host, probe.port, probe.connectTimeoutMs);
}

void setDatabaseServerProbe(const DatabaseServerProbe& probe) { installedProbe() = probe; }

const DatabaseServerProbe& databaseServerProbe() { return installedProbe(); }

}  // namespace velmora::core
