#pragma once

// A test on a fresh copy of the tenant made from the shipped creation
// script: one connection with an auto-commit work transaction, as the
// session works, and reads that see only committed work.

#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace velmora::db {
// Readable values in failure messages: the kind and the text.
inline void PrintTo(const Value& value, std::ostream* out) {
  *out << kindName(value.kind()).toStdString();
  if (!value.isNull()) *out << " \"" << value.toString().toStdString() << '"';
}
}  // namespace velmora::db

namespace velmora::database {

class TenantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    work = std::make_unique<db::Transaction>(connection, options);
  }

  // Runs each statement on the work transaction (so it is committed).
  void run(const std::vector<const char*>& statements) {
    for (const char* sql : statements) {
      SCOPED_TRACE(sql);
      db::Statement(*work, QString::fromUtf8(sql)).execute();
    }
  }

  // The first column of the one row `sql` gives, read by a transaction of its
  // own; a query without a row fails the test.
  db::Value committed(const QString& sql) {
    db::Transaction reader(connection);
    db::Statement statement(reader, sql);
    db::Cursor cursor = statement.openCursor();
    if (!cursor.fetch()) {
      ADD_FAILURE() << "no row: " << sql.toStdString();
      return {};
    }
    return cursor.value(0);
  }

  database::testing::TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
};

}  // namespace velmora::database
