#include "database/schemafuncs/schema_functions.h"

#include "core/log/log_file.h"
#include "database/schemafuncs/address_list_conversion.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora::database {
namespace {

QString consoleLog() {
  return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\velmora.log"))));
}

class SchemaFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    shared = std::make_unique<db::Transaction>(connection, options);
    InitUpdateScriptData(connection, *shared);
  }
  void TearDown() override { ResetUpdateScriptData(); }

  void exec(const char* sql) const { tenant.exec(QString::fromUtf8(sql)); }
  db::Value scalar(const char* sql) const { return tenant.scalar(QString::fromUtf8(sql)); }

  database::testing::TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> shared;
};

TEST_F(SchemaFunctions, WhatExistsInTheSchema) {
  exec("ALTER TRIGGER ADRESSE_BI INACTIVE");
  struct Case {
    const char* label;
    std::function<bool()> ask;
    bool expected;
  } cases[] = {
      {"procedure", [] { return GetStoredProc("GETADRESSEID"); }, true},
      {"missing procedure", [] { return GetStoredProc("GETNOTHING"); }, false},
      {"procedure, empty name", [] { return GetStoredProc(""); }, false},
      {"parameter", [] { return GetStoredProcParam("GETADRESSEID", "ADRID"); }, true},
      {"parameter of another procedure", [] { return GetStoredProcParam("GETKONTAKTID", "ADRID"); }, false},
      {"parameter without procedure", [] { return GetStoredProcParam("", "ADRID"); }, false},
      {"trigger", [] { return GetTrigger("AP_BI"); }, true},
      {"missing trigger", [] { return GetTrigger("AP_BX"); }, false},
      {"inactive trigger exists", [] { return GetTriggerActive("ADRESSE_BI"); }, true},
      {"table", [] { return GetTable("ADRESSE"); }, true},
      {"table in lower case", [] { return GetTable("adresse"); }, true},
      {"missing table", [] { return GetTable("ADRESSEN"); }, false},
      {"column", [] { return GetField("ADRESSE", "FIRMA"); }, true},
      {"quoted column", [] { return GetField("AKTION", "\"SQL\""); }, true},
      {"missing column", [] { return GetField("ADRESSE", "FIRMA9"); }, false},
      {"column, empty table", [] { return GetField("", "FIRMA"); }, false},
      {"index", [] { return GetIndex("FIELDVALS_VALUE_KEY"); }, true},
      {"missing index", [] { return GetIndex("FIELDVALS_NONE"); }, false},
      // Text that is no name never reaches the SQL: these would be true
      // (and the second one harmful) if the argument were pasted.
      {"table with a condition", [] { return GetTable("ADRESSE WHERE 1=0"); }, false},
      {"column list", [] { return GetField("WORKER", "CODE, NAME"); }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ask(), c.expected) << c.label;
}

TEST_F(SchemaFunctions, WithoutTheUpdateScriptDataEverythingIsFalse) {
  ResetUpdateScriptData();
  EXPECT_FALSE(GetTable("ADRESSE"));
  EXPECT_FALSE(GetStoredProc("GETADRESSEID"));
  EXPECT_FALSE(ExecSQLText("UPDATE KVRKEY SET VERSIONINFO = '1'"));
  EXPECT_EQ(GetVersionInfo(), QString());
  EXPECT_FALSE(ConvertAdresslists());
}

TEST_F(SchemaFunctions, AScriptRunsEveryStatementAndLogsTheFailingOne) {
  EXPECT_FALSE(ExecSQLScr({"CREATE TABLE NEUE (X INTEGER);", "INSERT INTO FEHLT VALUES (1);",
                           "ALTER TABLE ADRESSE ADD NEUFELD VARCHAR(20);"}));
  EXPECT_TRUE(GetTable("NEUE"));
  EXPECT_TRUE(GetField("ADRESSE", "NEUFELD"));
  EXPECT_TRUE(consoleLog().contains("DEBUG: Error updating database! SQL:INSERT INTO FEHLT VALUES (1) ERROR MESSAGE:"))
      << consoleLog().toStdString();

  EXPECT_TRUE(ExecSQLText("INSERT INTO NEUE VALUES (4)"));
  EXPECT_EQ(scalar("SELECT X FROM NEUE").toInt(), 4);
}

TEST_F(SchemaFunctions, TheSchemaVersionIsReadAndWritten) {
  EXPECT_EQ(GetVersionInfo(), "3901");
  SetVersionInfo("3902");
  EXPECT_EQ(GetVersionInfo(), "3902");
  EXPECT_EQ(scalar("SELECT VERSIONINFO FROM KVRKEY").toString(), "3902") << "committed";
}

TEST_F(SchemaFunctions, CopyingAColumnKeepsEveryValueAsItIs) {
  exec("INSERT INTO ADRESSE (ADRESS_ID, FIRMA) VALUES (1, 'O''Brien; Söhne')");
  exec("INSERT INTO ADRESSE (ADRESS_ID, FIRMA) VALUES (2, NULL)");
  exec("UPDATE ADRESSE SET FIRMA2 = 'alt'");
  EXPECT_TRUE(CopyFieldValue("ADRESSE", "FIRMA", "FIRMA2", "ADRESS_ID"));
  EXPECT_EQ(scalar("SELECT FIRMA2 FROM ADRESSE WHERE ADRESS_ID = 1").toString(), "O'Brien; Söhne");
  EXPECT_TRUE(scalar("SELECT FIRMA2 FROM ADRESSE WHERE ADRESS_ID = 2").isNull());

  exec("UPDATE AKTION SET AKTION_NAME = 'x'");  // no rows: nothing to copy, still true
  EXPECT_TRUE(CopyFieldValue("AKTION", "\"SQL\"", "AKTION_NAME", "AKTION_ID"));

  struct Case {
    const char* label;
    const char *table, *source, *target, *key;
  } refused[] = {
      {"missing argument", "ADRESSE", "FIRMA", "", "ADRESS_ID"},
      {"missing table", "ADRESSEN", "FIRMA", "FIRMA2", "ADRESS_ID"},
      {"expression as source", "ADRESSE", "FIRMA || 'x'", "FIRMA2", "ADRESS_ID"},
      {"condition in the key", "ADRESSE", "FIRMA", "FIRMA2", "ADRESS_ID OR 1=1"},
  };
  for (const Case& c : refused) EXPECT_FALSE(CopyFieldValue(c.table, c.source, c.target, c.key)) << c.label;
  EXPECT_EQ(scalar("SELECT FIRMA2 FROM ADRESSE WHERE ADRESS_ID = 1").toString(), "O'Brien; Söhne");
}

TEST_F(SchemaFunctions, AValueThatDoesNotFitFailsOnlyItsRow) {
  exec("INSERT INTO ADRESSE (ADRESS_ID, NUMMER) VALUES (1, '17')");
  exec("INSERT INTO ADRESSE (ADRESS_ID, NUMMER) VALUES (2, 'K-18')");
  EXPECT_FALSE(CopyFieldValue("ADRESSE", "NUMMER", "SERVICENUMMER", "ADRESS_ID"));
  EXPECT_EQ(scalar("SELECT SERVICENUMMER FROM ADRESSE WHERE ADRESS_ID = 1").toInt(), 17);
  EXPECT_TRUE(consoleLog().contains("Error updating database! SQL:UPDATE ADRESSE SET SERVICENUMMER"));
}

TEST_F(SchemaFunctions, OldAddressListsAreConvertedOnce) {
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Eine Konvertierung der Adresslisten war nicht notwendig."));
  EXPECT_TRUE(ConvertAdresslists()) << "an empty table";

  QByteArray old(kOldAddressListRecordSize, '\0');
  old[0] = 5;
  old[9100] = 3;
  {
    db::Connection other = tenant.connect();
    db::Transaction transaction(other);
    db::Statement insert(transaction, QStringLiteral("INSERT INTO AKTION (AKTION_ID, FIELDVALS) VALUES (:ID, :F)"));
    for (const auto& [id, record] :
         {std::pair{1, old}, std::pair{2, QByteArray(kAddressListRecordSize, '\1')}, std::pair{3, QByteArray()}}) {
      insert.setParam(QStringLiteral("ID"), id);
      insert.setParam(QStringLiteral("F"), record.isEmpty() ? db::Value() : db::Value(record));
      insert.execute();
    }
    transaction.commit();
  }

  boxes.expect(ui::mrOk, QStringLiteral("Eine Konvertierung von 2 Adresslisten war nicht notwendig."));
  EXPECT_TRUE(ConvertAdresslists());
  EXPECT_EQ(scalar("SELECT FIELDVALS FROM AKTION WHERE AKTION_ID = 1").toBytes(), *convertAddressListRecord(old));
  EXPECT_EQ(scalar("SELECT FIELDVALS FROM AKTION WHERE AKTION_ID = 2").toBytes(),
            QByteArray(kAddressListRecordSize, '\1'));

  boxes.expect(ui::mrOk, QStringLiteral("Eine Konvertierung von 3 Adresslisten war nicht notwendig."));
  EXPECT_TRUE(ConvertAdresslists()) << "the second run converts nothing";
}

TEST(ReadBlobOfSize, OnlyABlobOfExactlyTheExpectedSize) {
  QByteArray stream("unverändert");
  EXPECT_FALSE(ReadBlobOfSize(stream, 4, db::Value()));
  EXPECT_FALSE(ReadBlobOfSize(stream, 0, db::Value(QByteArray())));
  EXPECT_FALSE(ReadBlobOfSize(stream, 4, db::Value(QByteArray("abc"))));
  EXPECT_EQ(stream, QByteArray("unverändert"));
  EXPECT_TRUE(ReadBlobOfSize(stream, 4, db::Value(QByteArray("abcd"))));
  EXPECT_EQ(stream, QByteArray("abcd"));
}

}  // namespace
}  // namespace velmora::database
