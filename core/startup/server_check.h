#pragma once

#include <QString>
#include <QStringList>

// Whether the database server "runs": the embedded Firebird engine is
// installed (its engine plugin lies in a plugin folder of the client
// library), or a Firebird server answers on the local host.
namespace velmora::core {

struct DatabaseServerProbe {
  // Folders the client library loads its plugins from; a glob pattern
  // ("/usr/lib/*/firebird/3.0/plugins") matches every folder it names.
  QStringList pluginFolders;
  QString host = QStringLiteral("127.0.0.1");
  quint16 port = 3050;
  int connectTimeoutMs = 500;
};

// The plugin folders of the Debian and the upstream Firebird 3 packages.
DatabaseServerProbe defaultDatabaseServerProbe();

// The engine plugin "libEngine12.so" exists in one of the folders.
bool embeddedEngineInstalled(const QStringList& pluginFolders);

// A TCP connection to host:port is accepted within the timeout.
bool serverAnswers(const QString& host, quint16 port, int timeoutMs);

bool databaseServerAvailable(const DatabaseServerProbe& probe);

// Tests only: the probe the start-up uses (restored by passing the default).
void setDatabaseServerProbe(const DatabaseServerProbe& probe);
const DatabaseServerProbe& databaseServerProbe();

}  // namespace velmora::core
