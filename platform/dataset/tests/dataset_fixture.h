#pragma once

// A fresh database per test with a small address table shaped like the
// tenant's: a generator-filled key (BEFORE INSERT trigger), NOT NULL and
// nullable columns, a column default and a text BLOB.

#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

namespace velmora::dataset {

class DatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = database.connect();
    exec(
        {"create table ADR (ADRESS_ID integer not null primary key, FIRMA varchar(60) not null, "
         "ORT varchar(40), SPERRE smallint default 2, NOTIZ blob sub_type text)",
         "create generator ADR_GEN",
         "create trigger ADR_BI for ADR before insert as begin "
         "if (new.ADRESS_ID is null) then new.ADRESS_ID = next value for ADR_GEN; end",
         "create table AP (AP_ID integer not null primary key, ADRESS_ID integer, VORNAME varchar(40))",
         "create generator APID_GEN"});
    work = std::make_unique<db::Transaction>(connection, autoCommit());
  }

  static db::TransactionOptions autoCommit() {
    db::TransactionOptions o;
    o.autoCommit = true;
    return o;
  }

  // Runs and commits each statement in a transaction of its own.
  void exec(std::initializer_list<const char*> sqls) { exec(connection, sqls); }
  static void exec(db::Connection& c, std::initializer_list<const char*> sqls) {
    for (const char* sql : sqls) {
      db::Transaction t(c);
      db::Statement(t, QString::fromUtf8(sql)).execute();
      t.commit();
    }
  }

  // Rows 1..n: FIRMA "Firma <n>", ORT "Ort <n mod 3>", through the trigger.
  void addAddresses(int n) {
    db::Transaction t(connection);
    db::Statement insert(t, QStringLiteral("insert into ADR (FIRMA, ORT) values (:F, :O)"));
    for (int i = 1; i <= n; ++i) {
      insert.setParam(QStringLiteral("F"), QStringLiteral("Firma %1").arg(i));
      insert.setParam(QStringLiteral("O"), QStringLiteral("Ort %1").arg(i % 3));
      insert.execute();
    }
    t.commit();
  }

  // The first column of the first row, read by a transaction of its own
  // (so it sees only committed work).
  db::Value committed(const QString& sql) {
    db::Transaction t(connection);
    db::Statement st(t, sql);
    db::Cursor c = st.openCursor();
    return c.fetch() ? c.value(0) : db::Value();
  }

  std::unique_ptr<Dataset> addresses(const QString& sql = QStringLiteral("select * from ADR order by ADRESS_ID")) {
    auto ds = std::make_unique<Dataset>(work.get());
    ds->setSql(sql);
    return ds;
  }

  db::testing::TempDatabase database;
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
};

}  // namespace velmora::dataset
