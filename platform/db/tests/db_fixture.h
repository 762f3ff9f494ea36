#pragma once

// A fresh database per test and a few one-liners for the tests' own tables.

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

namespace velmora::db {

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override { connection = database.connect(); }

  // Runs and commits each statement in a transaction of its own (a table
  // made by DDL is usable once that is committed).
  void exec(std::initializer_list<const char*> sqls) {
    for (const char* sql : sqls) {
      Transaction t(connection);
      Statement(t, QString::fromUtf8(sql)).execute();
      t.commit();
    }
  }

  // The first column of the first row.
  static Value scalar(Transaction& t, const QString& sql) {
    Statement st(t, sql);
    Cursor c = st.openCursor();
    return c.fetch() ? c.value(0) : Value();
  }

  testing::TempDatabase database;
  Connection connection;
};

}  // namespace velmora::db
