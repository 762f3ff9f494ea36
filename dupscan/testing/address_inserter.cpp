#include "dupscan/testing/address_inserter.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"

#include <algorithm>

namespace velmora::dupscan::testing {

namespace {

db::Value text(const QByteArray& bytes) {
  return bytes.isNull() ? db::Value() : db::Value(velmora::text::fromCp1252(bytes));
}

}  // namespace

void InsertAddresses(db::Connection& connection, const std::vector<TDubFields>& addresses, int rowsPerTransaction) {
  const std::size_t batch = std::size_t(std::max(1, rowsPerTransaction));
  std::size_t done = 0;
  do {
    db::Transaction transaction(connection);
    db::Statement insert(transaction, QStringLiteral("INSERT INTO ADRESSE (FIRMA, FIRMA2, STRASSE, PLZ, ORT) "
                                                     "VALUES (:FIRMA, :FIRMA2, :STRASSE, :PLZ, :ORT)"));
    const std::size_t end = std::min(addresses.size(), done + batch);
    for (; done < end; ++done) {
      const TDubFields& a = addresses[done];
      insert.setParam(QStringLiteral("FIRMA"), text(a.ValFirma));
      insert.setParam(QStringLiteral("FIRMA2"), text(a.ValFirma2));
      insert.setParam(QStringLiteral("STRASSE"), text(a.ValStr));
      insert.setParam(QStringLiteral("PLZ"), text(a.ValPLZ));
      insert.setParam(QStringLiteral("ORT"), text(a.ValOrt));
      insert.execute();
    }
    insert.close();
    transaction.commit();
  } while (done < addresses.size());
}

}  // namespace velmora::dupscan::testing
