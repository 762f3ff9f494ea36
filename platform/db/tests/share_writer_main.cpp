// A program that writes to a tenant file when told: connects, prints
// "ready", then for every number it reads from stdin inserts the row (tag,
// number) in a transaction of its own, commits and prints "ok <number>"; an
// empty line or the end of input disconnects and ends it. Arguments: the
// database file and the row tag. The test decides the order of the writes
// of several such programs, so that they interleave step by step.
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

// See temp_database.cpp: the Firebird client's process-lifetime converters.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfbclient.so\n"; }

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) return 2;
  try {
    velmora::db::ConnectionParams params;
    params.database = args[1];
    velmora::db::Connection connection(params);
    connection.connect();
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line) && !line.empty()) {
      velmora::db::Transaction t(connection);
      velmora::db::Statement insert(t, QStringLiteral("insert into shared (tag, n) values (:tag, :n)"));
      insert.setParam(QStringLiteral("tag"), args[2]);
      insert.setParam(QStringLiteral("n"), std::stoi(line));
      insert.execute();
      t.commit();
      std::printf("ok %s\n", line.c_str());
      std::fflush(stdout);
    }
    connection.disconnect();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
