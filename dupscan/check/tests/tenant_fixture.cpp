#include "dupscan/check/tests/tenant_fixture.h"

#include "dupscan/check/dupscan_check.h"
#include "dupscan/testing/address_inserter.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"

namespace velmora::dupscan::testing {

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
  InsertAddresses(connection, addresses);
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

std::vector<TDubFields> TenantFixture::candidateRows(const TDubFields& newAddress) {
  TDupscan check(&cursor, &pipeline, {});
  check.Threshold = -1000;
  check.NewAddress = newAddress;
  EXPECT_NE(check.Check(), dcrError);
  return check.candidates();
}

}  // namespace velmora::dupscan::testing
