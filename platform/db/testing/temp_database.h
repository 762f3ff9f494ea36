#pragma once

#include "platform/db/connection.h"

#include <QString>

// Database helpers for tests: a fresh, empty database file in the test
// process's temp folder, dropped again when the object goes.
namespace velmora::db::testing {

// Points the embedded engine at the built tree's configuration (build/bin/
// firebird, SuperClassic); call before the first connection. Idempotent.
void useEmbeddedEngine();

class TempDatabase {
 public:
  // Creates "<temp folder>/<name>-<n>.fdb" (page size 8192, ISO8859_1).
  explicit TempDatabase(const QString& name = QStringLiteral("test"));
  // Drops the database; a failure (a connection still open) is only logged.
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  const QString& path() const { return path_; }
  ConnectionParams params() const;
  // A new connected connection to the database.
  Connection connect() const;

 private:
  QString path_;
};

}  // namespace velmora::db::testing
