// The database subset of scripts on a fresh database: queries with
// parameters, walking rows, fields, editing, data sources, errors.
#include "platform/script/db/database_library.h"

#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"

#include <gtest/gtest.h>

namespace velmora::script {
namespace {

class ScriptDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = database.connect();
    {
      velmora::db::Transaction t(connection);
      velmora::db::Statement(t, QStringLiteral("create table KUNDE (ID integer not null primary key, NAME varchar(40), "
                                               "UMSATZ decimal(12,2), SEIT date)"))
          .execute();
      t.commit();
    }
    velmora::db::TransactionOptions options;
    options.autoCommit = true;
    work = std::make_unique<velmora::db::Transaction>(connection, options);
    db::setDefaultTransaction([this] { return work.get(); });
    for (const auto& lib : stdlib::standardLibraries(false)) scripter.addLibrary(lib);
    scripter.addLibrary(db::databaseLibrary());
  }
  void TearDown() override { db::setDefaultTransaction({}); }

  testing::RunResult run(const char* source) { return testing::runScript(scripter, QString::fromUtf8(source)); }

  QString outputOf(const char* source) {
    const auto r = run(source);
    if (r.compileError) return QStringLiteral("compile error: ") + r.compileError->message;
    if (r.runtimeError) return QStringLiteral("run-time error: ") + r.runtimeError->message();
    return r.output;
  }

  velmora::db::testing::TempDatabase database{QStringLiteral("script-db")};
  velmora::db::Connection connection;
  std::unique_ptr<velmora::db::Transaction> work;
  Scripter scripter;
};

TEST_F(ScriptDatabaseTest, QueriesWithParametersWalkingFieldsAndEditing) {
  EXPECT_EQ(
      outputOf(
          "var q: TQuery; i, n: Integer; sum: Double;\n"
          "begin\n"
          "  q := TQuery.Create(nil);\n"
          "  q.SQL.Text := 'insert into KUNDE (ID, NAME, UMSATZ, SEIT) values (:ID, :NAME, :UMSATZ, :SEIT)';\n"
          "  for i := 1 to 3 do begin\n"
          "    q.ParamByName('ID').AsInteger := i;\n"
          "    q.ParamByName('name').AsString := 'Kunde ' + IntToStr(i);\n"
          "    q.ParamByName('UMSATZ').Value := i * 100.5;\n"
          "    q.ParamByName('SEIT').AsDateTime := EncodeDate(2024, i, 1);\n"
          "    q.ExecSQL;\n"
          "  end;\n"
          "  WriteLn(q.RowsAffected);\n"
          "  q.SQL.Clear; q.SQL.Add('select * from KUNDE'); q.SQL.Add('where ID >= :VON order by ID');\n"
          "  q.ParamByName('VON').AsInteger := 2; q.Open;\n"
          "  n := 0; sum := 0;\n"
          "  while not q.Eof do begin\n"
          "    Inc(n); sum := sum + q.FieldByName('UMSATZ').AsFloat;\n"
          "    WriteLn(q['NAME'], ' ', q.FieldByName('seit').AsString, ' ', "
          "DateToStr(q.FieldByName('SEIT').AsDateTime));\n"
          "    q.Next;\n"
          "  end;\n"
          "  WriteLn(n, ' ', sum, ' ', q.FieldCount, q.Fields[1].FieldName, ' ', q.RecordCount, ' ', q.State = "
          "dsBrowse);\n"
          "  if q.Locate('NAME', 'kunde 3', [loCaseInsensitive]) then begin\n"
          "    q.Edit; q.FieldByName('NAME').AsString := 'Neu'; q.Post;\n"
          "  end;\n"
          "  q.Close; q.SQL.Text := 'select NAME from KUNDE where ID = 3'; q.Open;\n"
          "  WriteLn(q.Fields[0].AsString, ' ', q.FindField('nirgends') = nil, ' ', q.FieldByName('NAME').IsNull);\n"
          "  q.Free;\n"
          "end."),
      QStringLiteral("1\nKunde 2 01.02.2024 01.02.2024\nKunde 3 01.03.2024 01.03.2024\n"
                     "2 502,5 4NAME 2 True\nNeu True False\n"));
}

TEST_F(ScriptDatabaseTest, ProgramDatasetsAndDataSources) {
  { velmora::db::Statement(*work, QStringLiteral("insert into KUNDE (ID, NAME) values (7, 'Sieben')")).execute(); }
  dataset::Dataset customers(work.get());
  customers.setSql(QStringLiteral("select * from KUNDE"));
  customers.Open();
  scripter.addObject(QStringLiteral("Customers"), &customers);
  EXPECT_EQ(
      outputOf(
          "var s: TDataSource;\n"
          "begin\n"
          "  s := TDataSource.Create(nil); s.DataSet := Customers;\n"
          "  WriteLn(s.DataSet.FieldByName('NAME').AsString, ' ', TDataSet(s.DataSet).Active, ' ', Customers.RecNo);\n"
          "  Customers.Edit; Customers['NAME'] := 'Acht'; Customers.Post;\n"
          "end."),
      QStringLiteral("Sieben True 1\n"));
  EXPECT_EQ(customers.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Acht"));
}

TEST_F(ScriptDatabaseTest, DatabaseFailuresAreEDatabaseErrors) {
  const auto bad =
      run("var q: TQuery;\nbegin\n  q := TQuery.Create(nil); q.SQL.Text := 'select * from NIRGENDS';\n  q.Open;\nend.");
  ASSERT_TRUE(bad.runtimeError);
  EXPECT_EQ(bad.runtimeError->className(), QStringLiteral("EDatabaseError"));
  EXPECT_EQ(bad.runtimeError->row(), 4);
  EXPECT_EQ(outputOf("var q: TQuery;\n"
                     "begin\n"
                     "  q := TQuery.Create(nil); q.SQL.Text := 'select * from KUNDE'; q.Open;\n"
                     "  try q.FieldByName('FEHLT').AsString; except on E: EDatabaseError do WriteLn('fehlt'); end;\n"
                     "end."),
            QStringLiteral("fehlt\n"));

  db::setDefaultTransaction({});
  const auto none =
      run("var q: TQuery;\nbegin\n  q := TQuery.Create(nil); q.SQL.Text := 'select * from KUNDE';\n  q.Open;\nend.");
  ASSERT_TRUE(none.runtimeError);
  EXPECT_EQ(none.runtimeError->message(), QStringLiteral("Die Abfrage hat keine Datenbankverbindung"));

  // A database object the program hands over serves instead of the default.
  db::ScriptDatabase handle(work.get());
  scripter.addObject(QStringLiteral("Tenant"), &handle);
  EXPECT_EQ(
      outputOf(
          "var q: TQuery;\n"
          "begin q := TQuery.Create(nil); q.Database := Tenant; q.SQL.Text := 'select count(*) from KUNDE'; q.Open;\n"
          "  WriteLn(q.Fields[0].AsInteger, Tenant.InTransaction); end."),
      QStringLiteral("0True\n"));
}

}  // namespace
}  // namespace velmora::script
