#include "dupscan/check/tests/tenant_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"

namespace velmora::dupscan::testing {

namespace {
db::Value text(const QByteArray& bytes) {
  return bytes.isNull() ? db::Value() : db::Value(velmora::text::fromCp1252(bytes));
}
}  // namespace

void TenantFixture::SetUp() {
  tenant = std::make_unique<database::testing::TempTenant>(QStringLiteral("dupscan"));
  pipeline.DatabaseName = tenant->path();
  ASSERT_TRUE(pipeline.Connect());
  cursor.SetDataPipeline(&pipeline);
}

void TenantFixture::TearDown() {
  cursor.Close();
  pipeline.Disconnect();
}

void TenantFixture::insert(const std::vector<TDubFields>& addresses) {
  db::Connection connection = tenant->connect();
  db::Transaction transaction(connection);
  db::Statement statement(transaction, QStringLiteral("INSERT INTO ADRESSE (FIRMA, FIRMA2, STRASSE, PLZ, ORT) "
                                                      "VALUES (:FIRMA, :FIRMA2, :STRASSE, :PLZ, :ORT)"));
  for (const TDubFields& a : addresses) {
    statement.setParam(QStringLiteral("FIRMA"), text(a.ValFirma));
    statement.setParam(QStringLiteral("FIRMA2"), text(a.ValFirma2));
    statement.setParam(QStringLiteral("STRASSE"), text(a.ValStr));
    statement.setParam(QStringLiteral("PLZ"), text(a.ValPLZ));
    statement.setParam(QStringLiteral("ORT"), text(a.ValOrt));
    statement.execute();
  }
  transaction.commit();
}

std::vector<TDubFields> TenantFixture::rowsOf(const QByteArray& sql) {
  QByteArray statementText = sql;
  if (statementText.endsWith(';')) statementText.chop(1);
  db::Connection connection = tenant->connect();
  db::Transaction transaction(connection);
  db::Statement statement(transaction, velmora::text::fromCp1252(statementText));
  db::Cursor rows = statement.openCursor();
  std::vector<TDubFields> result;
  while (rows.fetch()) {
    TDubFields row;
    QByteArray* columns[] = {&row.ValFirma, &row.ValFirma2, &row.ValStr, &row.ValPLZ, &row.ValOrt};
    for (int i = 0; i < 5; ++i)
      if (!rows.isNull(i)) *columns[i] = velmora::text::toCp1252(rows.value(i).toString());
    result.push_back(row);
  }
  return result;
}

TDubFields address(const char* firma, const char* firma2, const char* street, const char* plz, const char* ort) {
  TDubFields a;
  a.ValFirma = firma;
  a.ValFirma2 = firma2;
  a.ValStr = street;
  a.ValPLZ = plz;
  a.ValOrt = ort;
  return a;
}

}  // namespace velmora::dupscan::testing
