#include "database/tenantcreate/testing/test_server.h"

#include <QCoreApplication>
#include <QTcpSocket>

namespace velmora::database::testing {

namespace {

QString envOr(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

}  // namespace

bool testServerAnswers() {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), 3050);
  return socket.waitForConnected(1000);
}

QString testServerPassword() { return envOr("VELMORA_TEST_SERVER_PASSWORD", QStringLiteral("pinecrowd")); }

QString testServerFile(const QString& name) {
  return envOr("VELMORA_TEST_SERVER_DIR", QStringLiteral("/var/lib/firebird/3.0/data")) +
         QStringLiteral("/velmora-%1-%2.GDB").arg(QCoreApplication::applicationPid()).arg(name);
}

db::ConnectionParams testServerParams(const QString& file) {
  db::ConnectionParams params;
  params.database = QStringLiteral("127.0.0.1:") + file;
  params.password = testServerPassword();
  return params;
}

}  // namespace velmora::database::testing
