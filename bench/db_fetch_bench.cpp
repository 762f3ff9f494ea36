// Fetch and insert rates of the dataset layer against the bare database
// layer, on a table shaped like ADRESSE in a fresh embedded database:
//   fetch 100 000 rows through a cursor (every column decoded) and through
//   a dataset (all rows fetched); insert 100 000 rows through one prepared
//   statement in one transaction and through a dataset in an auto-commit
//   transaction (Append, set the fields, Post).
// Run from a Release or RelWithDebInfo build: build/bench/bench_db_fetch [rows]

#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;

namespace {

const char* const createTable =
    "create table ADRESSE (ADRESS_ID integer not null primary key, NUMMER varchar(200), SERVICENUMMER integer, "
    "FIRMA varchar(200), FIRMA2 varchar(200), STRASSE varchar(200), PLZ varchar(200), ORT varchar(200), "
    "LAND varchar(200), REGION varchar(200), TELEFON varchar(200), TELEFAX varchar(200), HANDY varchar(200), "
    "EMAIL varchar(200), INTERNET varchar(200), BRANCHE integer, ADRART varchar(100), DATUM date, UPDATED date, "
    "SPERRE smallint, SPERRE_AUTHORITY smallint default 2, TELEFONAKTION integer, TYP integer, FORECAST integer)";
const char* const textColumns[] = {"NUMMER", "FIRMA", "FIRMA2", "STRASSE", "PLZ", "ORT", "LAND", "TELEFON", "EMAIL"};

void exec(db::Connection& c, const QString& sql) {
  db::Transaction t(c);
  db::Statement(t, sql).execute();
  t.commit();
}

// Fills the row's fields with values of typical length.
template <class Set>
void fillRow(int i, Set set) {
  for (const char* column : textColumns)
    set(QString::fromLatin1(column), db::Value(QStringLiteral("%1 Wert %2 für Straße").arg(QLatin1String(column)).arg(i)));
  set(QStringLiteral("SERVICENUMMER"), db::Value(i % 7));
  set(QStringLiteral("BRANCHE"), db::Value(i % 13));
  set(QStringLiteral("DATUM"), db::Value(QDate(2024, 1, 1).addDays(i % 365)));
  set(QStringLiteral("SPERRE"), db::Value(1));
}

double rate(int rows, qint64 ms) { return ms > 0 ? rows * 1000.0 / double(ms) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
  db::configureEmbeddedEngine(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/firebird")));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.fdb"));
  db::Connection::createDatabase(path, QStringLiteral("SYSDBA"), QString(), 8192);
  db::ConnectionParams params;
  params.database = path;
  db::Connection connection(params);
  connection.connect();
  exec(connection, QString::fromLatin1(createTable));
  exec(connection, QStringLiteral("create generator ADRESSE_GEN"));
  exec(connection, QStringLiteral("create trigger ADRESSE_BI for ADRESSE before insert as begin "
                                  "if (new.ADRESS_ID is null) then new.ADRESS_ID = next value for ADRESSE_GEN; end"));

  QElapsedTimer timer;
  // Insert through one prepared statement in one transaction.
  {
    db::Transaction t(connection);
    db::Statement insert(t, QStringLiteral("insert into ADRESSE (NUMMER, FIRMA, FIRMA2, STRASSE, PLZ, ORT, LAND, "
                                           "TELEFON, EMAIL, SERVICENUMMER, BRANCHE, DATUM, SPERRE) values (:NUMMER, "
                                           ":FIRMA, :FIRMA2, :STRASSE, :PLZ, :ORT, :LAND, :TELEFON, :EMAIL, "
                                           ":SERVICENUMMER, :BRANCHE, :DATUM, :SPERRE)"));
    timer.start();
    for (int i = 0; i < rows; ++i) {
      fillRow(i, [&](const QString& name, const db::Value& v) { insert.setParam(name, v); });
      insert.execute();
    }
    t.commit();
  }
  const qint64 insertStatementMs = timer.elapsed();

  const QString select = QStringLiteral("select * from ADRESSE");
  // Fetch through a bare cursor, every column decoded.
  qint64 cursorRows = 0;
  {
    db::Transaction t(connection);
    db::Statement st(t, select);
    timer.start();
    db::Cursor c = st.openCursor();
    const int columns = c.columnCount();
    while (c.fetch()) {
      for (int col = 0; col < columns; ++col) {
        const db::Value v = c.value(col);
        (void)v;
      }
      ++cursorRows;
    }
  }
  const qint64 cursorMs = timer.elapsed();

  // Fetch through a dataset; freeing its rows afterwards is timed apart.
  qint64 datasetRows = 0, datasetMs = 0;
  {
    db::Transaction t(connection);
    dataset::Dataset ds(&t);
    ds.setSql(select);
    ds.setFetchBatchSize(1000);
    timer.start();
    ds.Open();
    ds.FetchAll();
    datasetRows = ds.RecordCount();
    datasetMs = timer.elapsed();
    timer.start();
  }
  const qint64 datasetFreeMs = timer.elapsed();

  // Insert through a dataset in an auto-commit transaction.
  {
    db::TransactionOptions options;
    options.autoCommit = true;
    db::Transaction t(connection, options);
    dataset::Dataset ds(&t);
    ds.setSql(QStringLiteral("select * from ADRESSE where ADRESS_ID = -1"));
    ds.Open();
    timer.start();
    for (int i = 0; i < rows; ++i) {
      ds.Append();
      fillRow(i, [&](const QString& name, const db::Value& v) { ds.fieldByName(name).setValue(v); });
      ds.Post();
    }
  }
  const qint64 insertDatasetMs = timer.elapsed();

  const double cursorRate = rate(int(cursorRows), cursorMs), datasetRate = rate(int(datasetRows), datasetMs);
  const double statementRate = rate(rows, insertStatementMs), datasetInsertRate = rate(rows, insertDatasetMs);
  std::printf("fetch  cursor    %8lld rows %7lld ms %10.0f rows/s\n", cursorRows, cursorMs, cursorRate);
  std::printf("fetch  dataset   %8lld rows %7lld ms %10.0f rows/s  (%.0f%% of the cursor)\n", datasetRows, datasetMs,
              datasetRate, cursorRate > 0 ? 100.0 * datasetRate / cursorRate : 0.0);
  std::printf("free   dataset   %8lld rows %7lld ms  (closing the dataset with all rows)\n", datasetRows, datasetFreeMs);
  std::printf("insert statement %8d rows %7lld ms %10.0f rows/s  (one transaction)\n", rows, insertStatementMs,
              statementRate);
  std::printf("insert dataset   %8d rows %7lld ms %10.0f rows/s  (auto-commit; %.0f%% of the statement)\n", rows,
              insertDatasetMs, datasetInsertRate, statementRate > 0 ? 100.0 * datasetInsertRate / statementRate : 0.0);
  return datasetRows == cursorRows ? 0 : 1;
}
