// Time of one duplicate check with an open connection record, on generated
// tenants of 10 000, 100 000 and 1 000 000 addresses: the prepared, indexed
// candidate statement (CheckDubletteEx) against the full scan with the
// patterns pasted in as literals. The tenants are cached in the folder given
// on the command line, since building the large one takes long.
//
//   bench_dupscan <cache folder> [sizes ...]
#include "database/tenantcreate/file_sql_script.h"
#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/exports/dupscan_exports.h"
#include "dupscan/testing/address_generator.h"
#include "dupscan/testing/literal_query.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;
using dupscan::TDubFields;

namespace {

db::Value text(const QByteArray& bytes) { return bytes.isEmpty() ? db::Value() : db::Value(text::fromCp1252(bytes)); }

std::vector<TDubFields> generated(int count) {
  dupscan::testing::AddressGenerator generator(42);
  std::vector<TDubFields> all;
  all.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) all.push_back(generator.next());
  return all;
}

bool buildTenant(const QString& path, const std::vector<TDubFields>& addresses) {
  db::ConnectionParams params;
  params.database = path;
  QString error;
  database::TFileSQLScript script;
  script.FileName = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/System/corebase.kdt");
  script.CreateDatabase(params, {QStringLiteral("Bench"), QString(), QStringLiteral("bench")}, error);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
  }
  db::Connection connection(params);
  connection.connect();
  db::Transaction transaction(connection);
  db::Statement insert(transaction, QStringLiteral("INSERT INTO ADRESSE (FIRMA, FIRMA2, STRASSE, PLZ, ORT) "
                                                   "VALUES (:F, :F2, :S, :P, :O)"));
  for (const TDubFields& a : addresses) {
    insert.setParam(QStringLiteral("F"), text(a.ValFirma));
    insert.setParam(QStringLiteral("F2"), text(a.ValFirma2));
    insert.setParam(QStringLiteral("S"), text(a.ValStr));
    insert.setParam(QStringLiteral("P"), text(a.ValPLZ));
    insert.setParam(QStringLiteral("O"), text(a.ValOrt));
    insert.execute();
  }
  transaction.commit();
  return true;
}

// One check the literal way: the SQL text built from the address, prepared
// and run as a full scan, every row scored.
int literalCheck(db::Transaction& transaction, const TDubFields& probe) {
  const auto patterns = dupscan::BuildCandidatePatterns(probe.ValStr, probe.ValPLZ, probe.ValOrt);
  QByteArray sql = dupscan::testing::LiteralCandidateQuery(patterns);
  sql.chop(1);
  db::Statement statement(transaction, text::fromCp1252(sql));
  db::Cursor rows = statement.openCursor();
  int reached = 0;
  while (rows.fetch()) {
    TDubFields row;
    row.ValFirma = text::toCp1252(rows.value(0).toString());
    row.ValFirma2 = text::toCp1252(rows.value(1).toString());
    row.ValStr = text::toCp1252(rows.value(2).toString());
    row.ValPLZ = text::toCp1252(rows.value(3).toString());
    row.ValOrt = text::toCp1252(rows.value(4).toString());
    dupscan::TFuzzyAddress pair(probe, row);
    if (pair.TotalScore() > 330) ++reached;
  }
  return reached;
}

struct Figures { double median, p95; };

Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_dupscan <cache folder> [sizes ...]\n");
    return 2;
  }
  db::configureEmbeddedEngine(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/firebird"));
  const QString cache = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(cache);
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  std::printf("%10s %12s %12s %12s %12s %8s\n", "addresses", "indexed-med", "indexed-p95", "literal-med",
              "literal-p95", "ratio");
  for (int size : sizes) {
    const std::vector<TDubFields> addresses = generated(size);
    const QString path = cache + QStringLiteral("/dupscan-%1.fdb").arg(size);
    if (!QFileInfo::exists(path) && !buildTenant(path, addresses)) return 1;

    // Probes: typed-again variants of stored addresses that have a postcode.
    dupscan::testing::AddressGenerator variants(5);
    std::vector<TDubFields> probes;
    for (std::size_t i = 0; probes.size() < 200; i = (i + 7919) % addresses.size())
      if (!addresses[i].ValPLZ.isEmpty()) {
        TDubFields probe = variants.variant(addresses[i]);
        if (probe.ValPLZ.isEmpty()) probe.ValPLZ = addresses[i].ValPLZ;
        probes.push_back(probe);
      }

    TDubConnectionInfo* info = CreateConnectionInfo(path.toLocal8Bit().constData());
    if (!info) return 1;
    std::vector<double> indexed;
    for (const TDubFields& p : probes) {
      QElapsedTimer timer;
      timer.start();
      // A threshold above the scale: every candidate is scored, no dialog.
      CheckDubletteEx(info, p.ValFirma.constData(), p.ValFirma2.constData(), p.ValStr.constData(),
                      p.ValPLZ.constData(), p.ValOrt.constData(), 331, 0);
      indexed.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    CloseConnectionInfo(info);

    db::ConnectionParams params;
    params.database = path;
    db::Connection connection(params);
    connection.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    db::Transaction transaction(connection, options);
    std::vector<double> literal;
    const std::size_t literalRuns = size >= 1000000 ? 20 : size >= 100000 ? 50 : probes.size();
    for (std::size_t i = 0; i < literalRuns; ++i) {
      QElapsedTimer timer;
      timer.start();
      literalCheck(transaction, probes[i]);
      literal.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const Figures fast = figures(indexed);
    const Figures slow = figures(literal);
    std::printf("%10d %9.3f ms %9.3f ms %9.3f ms %9.3f ms %7.1fx\n", size, fast.median, fast.p95, slow.median,
                slow.p95, slow.median / fast.median);
    std::fflush(stdout);
  }
  return 0;
}
