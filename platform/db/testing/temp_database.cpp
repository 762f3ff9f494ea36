#include "platform/db/testing/temp_database.h"

#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "testsupport/test_environment.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <atomic>

namespace velmora::db::testing {

void useEmbeddedEngine() {
  configureEmbeddedEngine(QDir(velmora::testing::binDir()).filePath(QStringLiteral("firebird")));
}

TempDatabase::TempDatabase(const QString& name) {
  useEmbeddedEngine();
  static std::atomic<int> counter{0};
  path_ = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("%1-%2.fdb").arg(name).arg(++counter));
  QFile::remove(path_);
  Connection::createDatabase(path_, QStringLiteral("SYSDBA"), QString(), 8192);
}

TempDatabase::~TempDatabase() {
  try {
    Connection c = connect();
    c.dropDatabase();
  } catch (const DatabaseError& e) {
    qWarning().noquote() << "Test-Datenbank" << path_ << "nicht gelöscht:" << e.message();
  }
}

ConnectionParams TempDatabase::params() const {
  ConnectionParams p;
  p.database = path_;
  return p;
}

Connection TempDatabase::connect() const {
  Connection c(params());
  c.connect();
  return c;
}

}  // namespace velmora::db::testing

// Firebird's client keeps its character converters (iconv) for the life of
// the process and never frees them; LeakSanitizer builds of the tests would
// report them at exit. Only that library's own allocations are suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfbclient.so\n"; }
