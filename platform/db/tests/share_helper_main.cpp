// A second program on the same tenant file: connects, writes one row, says
// it is ready, waits for the go signal while staying connected, then prints
// how many rows it sees. Arguments: database file, row tag, ready file, go file.
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

// See temp_database.cpp: the Firebird client's process-lifetime converters.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfbclient.so\n"; }

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) return 2;
  velmora::db::configureEmbeddedEngine();  // the test passes FIREBIRD
  try {
    velmora::db::ConnectionParams params;
    params.database = args[1];
    velmora::db::Connection connection(params);
    connection.connect();
    velmora::db::Transaction t(connection, {.autoCommit = true});
    velmora::db::Statement insert(t, QStringLiteral("insert into shared (tag) values (:tag)"));
    insert.setParam(QStringLiteral("tag"), args[2]);
    insert.execute();

    QFile ready(args[3]);
    if (!ready.open(QIODevice::WriteOnly)) return 3;
    ready.close();
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(args[4])) {
      if (waited.elapsed() > 30000) return 4;
      QThread::msleep(20);
    }
    t.commit();  // a fresh view for the count
    velmora::db::Statement count(t, QStringLiteral("select count(*) from shared"));
    velmora::db::Cursor c = count.openCursor();
    if (!c.fetch()) return 5;
    std::printf("%d\n", c.value(0).toInt());
    std::fflush(stdout);
    return 0;
  } catch (const velmora::db::DatabaseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
