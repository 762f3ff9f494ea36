// Fetch and insert rates of the dataset layer against the layers below it,
// on a table shaped like ADRESSE in a fresh embedded database:
//   fetch 100 000 rows through a bare cursor of Firebird's OO API (its own
//   attachment; every column read from the message buffer into a plain
//   value, text as a QString of its ISO8859_1 bytes, nothing kept), through
//   the database layer's cursor (every column decoded into a db::Value) and
//   through a dataset (all rows fetched and kept), all three reading in a
//   read-committed transaction; nine rounds of the three, the fastest run
//   of each counts, so every one reads warm pages (the heap keeps the memory
//   a closed dataset gave back, as in the program; the dataset's first round,
//   on fresh pages, is printed too);
//   insert 100 000 rows through one prepared statement in one transaction
//   and through a dataset in an auto-commit transaction (Append, set the
//   fields, Post).
// Run from a Release or RelWithDebInfo build: build/bench/bench_db_fetch [rows]

#include "bench/bench_figures.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/row_memory.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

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
    set(QString::fromLatin1(column),
        db::Value(QStringLiteral("%1 Wert %2 für Straße").arg(QLatin1String(column)).arg(i)));
  set(QStringLiteral("SERVICENUMMER"), db::Value(i % 7));
  set(QStringLiteral("BRANCHE"), db::Value(i % 13));
  set(QStringLiteral("DATUM"), db::Value(QDate(2024, 1, 1).addDays(i % 365)));
  set(QStringLiteral("SPERRE"), db::Value(1));
}

double rate(qint64 rows, double ms) { return ms > 0 ? double(rows) * 1000.0 / ms : 0.0; }

// One way of fetching all rows: sets `rows` and gives the milliseconds it
// took for what it measures.
using FetchRun = std::function<double(qint64& rows)>;

struct Fastest {
  double ms = 0;
  qint64 rows = 0;
  double firstMs = 0;  // the first round's, on pages the process has not used yet
};

// Nine rounds in which every way fetches once, one after the other, so that
// all meet the same load of the machine; the fastest run of each counts.
std::vector<Fastest> fastestInRounds(const std::vector<FetchRun>& ways) {
  std::vector<Fastest> best(ways.size());
  for (int round = 0; round < 9; ++round)
    for (std::size_t w = 0; w < ways.size(); ++w) {
      const double ms = ways[w](best[w].rows);
      if (round == 0) best[w].firstMs = ms;
      if (round == 0 || ms < best[w].ms) best[w].ms = ms;
    }
  return best;
}

using bench::msSince;

volatile qint64 bareSink = 0;  // keeps the bare cursor's reads from being optimized away

// Firebird's OO API and nothing else: one attachment, transaction and
// statement of its own; fetch() reads every row into the output message as
// the statement describes it and each column in place.
class BareCursor {
 public:
  BareCursor(const QString& path, const char* sql) : status_(master_->getStatus()) {
    using namespace Firebird;
    IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status_, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status_, isc_dpb_lc_ctype, "ISO8859_1");
    const QByteArray file = path.toLocal8Bit();
    attachment_ = master_->getDispatcher()->attachDatabase(&status_, file.constData(), dpb->getBufferLength(&status_),
                                                           dpb->getBuffer(&status_));
    dpb->dispose();
    // Read committed, read only: the transaction the layers above read in.
    IXpbBuilder* tpb = master_->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::TPB, nullptr, 0);
    for (const unsigned char tag : {isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_read, isc_tpb_nowait})
      tpb->insertTag(&status_, tag);
    transaction_ = attachment_->startTransaction(&status_, tpb->getBufferLength(&status_), tpb->getBuffer(&status_));
    tpb->dispose();
    statement_ = attachment_->prepare(&status_, transaction_, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    meta_ = statement_->getOutputMetadata(&status_);
    for (unsigned i = 0; i < meta_->getCount(&status_); ++i)
      columns_.push_back(
          {meta_->getType(&status_, i) & ~1u, meta_->getOffset(&status_, i), meta_->getNullOffset(&status_, i)});
    buffer_.resize(meta_->getMessageLength(&status_));
  }
  ~BareCursor() {
    meta_->release();
    statement_->free(&status_);
    transaction_->commit(&status_);
    attachment_->detach(&status_);
    status_.dispose();
  }
  BareCursor(const BareCursor&) = delete;
  BareCursor& operator=(const BareCursor&) = delete;

  qint64 fetch() {
    using namespace Firebird;
    IResultSet* rows = statement_->openCursor(&status_, transaction_, nullptr, nullptr, meta_, 0);
    qint64 count = 0, sum = 0;
    while (rows->fetchNext(&status_, buffer_.data()) == IStatus::RESULT_OK) {
      for (const Column& c : columns_) sum += read(c);
      ++count;
    }
    rows->close(&status_);
    bareSink = sum;
    return count;
  }

 private:
  struct Column {
    unsigned type, offset, nullOffset;
  };

  template <typename T>
  T load(unsigned offset) const {
    T value{};
    std::memcpy(&value, buffer_.data() + offset, sizeof value);
    return value;
  }

  qint64 read(const Column& c) const {
    if (load<short>(c.nullOffset)) return 0;
    switch (c.type) {
      case SQL_VARYING:
        return QString::fromLatin1(reinterpret_cast<const char*>(buffer_.data() + c.offset + 2),
                                   load<unsigned short>(c.offset))
            .size();
      case SQL_LONG:
      case SQL_TYPE_DATE: return load<int>(c.offset);
      case SQL_SHORT: return load<short>(c.offset);
      default: return 0;
    }
  }

  Firebird::IMaster* master_ = Firebird::fb_get_master_interface();  // before the status made from it
  Firebird::ThrowStatusWrapper status_;
  Firebird::IAttachment* attachment_ = nullptr;
  Firebird::ITransaction* transaction_ = nullptr;
  Firebird::IStatement* statement_ = nullptr;
  Firebird::IMessageMetadata* meta_ = nullptr;
  std::vector<Column> columns_;
  std::vector<unsigned char> buffer_;
};

}  // namespace

int main(int argc, char** argv) {
  dataset::keepFreedRowMemory();  // as the program does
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
  BareCursor bare(path, "select * from ADRESSE");
  const FetchRun bareFetch = [&](qint64& count) {
    QElapsedTimer t;
    t.start();
    count = bare.fetch();
    return msSince(t);
  };
  // Through the database layer's cursor, every column decoded.
  const FetchRun cursorFetch = [&](qint64& count) {
    db::Transaction t(connection);
    db::Statement st(t, select);
    QElapsedTimer fetching;
    fetching.start();
    db::Cursor c = st.openCursor();
    const int columns = c.columnCount();
    count = 0;
    while (c.fetch()) {
      for (int col = 0; col < columns; ++col) {
        const db::Value v = c.value(col);
        (void)v;
      }
      ++count;
    }
    return msSince(fetching);
  };
  // Through a dataset; freeing its rows afterwards is timed apart.
  double datasetFreeMs = 0;
  const FetchRun datasetFetch = [&](qint64& count) {
    db::Transaction t(connection);
    auto ds = std::make_unique<dataset::Dataset>(&t);
    ds->setSql(select);
    ds->setFetchBatchSize(1000);
    QElapsedTimer fetching;
    fetching.start();
    ds->Open();
    ds->FetchAll();
    count = ds->RecordCount();
    const double ms = msSince(fetching);
    fetching.restart();
    ds.reset();
    datasetFreeMs = msSince(fetching);
    return ms;
  };
  const std::vector<Fastest> fetches = fastestInRounds({bareFetch, cursorFetch, datasetFetch});
  [[maybe_unused]] const auto [bareMs, bareRows, bareFirstMs] = fetches[0];
  [[maybe_unused]] const auto [cursorMs, cursorRows, cursorFirstMs] = fetches[1];
  const auto [datasetMs, datasetRows, datasetFirstMs] = fetches[2];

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

  const double bareRate = rate(bareRows, bareMs), cursorRate = rate(cursorRows, cursorMs);
  const double datasetRate = rate(datasetRows, datasetMs);
  const double statementRate = rate(rows, double(insertStatementMs));
  const double datasetInsertRate = rate(rows, double(insertDatasetMs));
  const auto percent = [](double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
  std::printf("fetch  OO API    %8lld rows %9.1f ms %10.0f rows/s\n", bareRows, bareMs, bareRate);
  std::printf("fetch  cursor    %8lld rows %9.1f ms %10.0f rows/s  (%.0f%% of the OO API)\n", cursorRows, cursorMs,
              cursorRate, percent(cursorRate, bareRate));
  std::printf("fetch  dataset   %8lld rows %9.1f ms %10.0f rows/s  (%.0f%% of the OO API, %.0f%% of the cursor)\n",
              datasetRows, datasetMs, datasetRate, percent(datasetRate, bareRate), percent(datasetRate, cursorRate));
  std::printf("first  dataset   %8lld rows %9.1f ms  (the first round, on heap pages not used before)\n", datasetRows,
              datasetFirstMs);
  std::printf("free   dataset   %8lld rows %9.1f ms  (closing the dataset with all rows)\n", datasetRows,
              datasetFreeMs);
  std::printf("insert statement %8d rows %9lld ms %10.0f rows/s  (one transaction)\n", rows, insertStatementMs,
              statementRate);
  std::printf("insert dataset   %8d rows %9lld ms %10.0f rows/s  (auto-commit; %.0f%% of the statement)\n", rows,
              insertDatasetMs, datasetInsertRate, percent(datasetInsertRate, statementRate));
  return datasetRows == cursorRows && bareRows == cursorRows ? 0 : 1;
}
