#include "bench/address_tenant.h"

#include "bench/bench_tenant.h"
#include "dupscan/testing/address_generator.h"
#include "dupscan/testing/address_inserter.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace velmora::bench {

namespace {

// The indexes on ADRESSE that are not constraints: kept inactive during the
// load and built once at the end, which is much faster than keeping them up
// row by row.
const char* const kAddressIndexes[] = {"ADRESSE_KDNR",      "ADRESSE_SERVICENUMMER",     "ADRESSE_TELEFONAKTION",
                                       "ADRESSE_FIRMA",     "ADRESSE_UPPER_STRASSE",     "ADRESSE_UPPER_PLZ",
                                       "ADRESSE_UPPER_ORT", "ADRESSE_UPPER_PLZ_STRASSE", "ADRESSE_UPPER_STRASSE_ORT"};

void setAddressIndexes(db::Connection& connection, const char* state) {
  for (const char* index : kAddressIndexes) {
    db::Transaction transaction(connection);
    db::Statement(transaction, QStringLiteral("ALTER INDEX %1 %2").arg(QLatin1String(index), QLatin1String(state)))
        .execute();
    transaction.commit();
  }
}

// The addresses with ADRESSE's own indexes built once at the end.
void loadAddresses(db::Connection& connection, const std::vector<dupscan::TDubFields>& addresses) {
  QElapsedTimer timer;
  timer.start();
  setAddressIndexes(connection, "INACTIVE");
  dupscan::testing::InsertAddresses(connection, addresses);
  const double loaded = double(timer.elapsed()) / 1000.0;
  setAddressIndexes(connection, "ACTIVE");
  std::printf("# %zu addresses: load %.1f s, indexes %.1f s\n", addresses.size(), loaded,
              double(timer.elapsed()) / 1000.0 - loaded);
}

}  // namespace

std::vector<dupscan::TDubFields> generatedAddresses(int count) {
  dupscan::testing::AddressGenerator generator(42);
  std::vector<dupscan::TDubFields> all;
  all.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) all.push_back(generator.next());
  return all;
}

QString ensureAddressTenant(const QString& cacheFolder, const std::vector<dupscan::TDubFields>& addresses) {
  const QString folder = QDir(cacheFolder).absolutePath();
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/dupscan-%1.fdb").arg(addresses.size());
  const database::TFirstAdministrator administrator{QStringLiteral("Bench"), QString(), QStringLiteral("bench")};
  if (!ensureTenant(path, administrator, [&](db::Connection& c) { loadAddresses(c, addresses); })) return {};
  if (!runUpdateScript(path, QStringLiteral("System/updateAdresseUpperIndexes.sql"))) return {};
  return path;
}

}  // namespace velmora::bench
