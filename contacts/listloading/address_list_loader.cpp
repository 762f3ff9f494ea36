/*
 * Reads a list's statement on a worker thread and passes the tables to the main thread. start()
 * creates one Worker, whose Execute opens the cursor, adds the calculated and data-field columns
 * and lets loadInBatches drive the rest through callbacks that read a row, merge field values and
 * hand a table over. The field values come from TLoadSpalteInMemory threads. Results reach the
 * owner through runOnMainThread, and each closure passed to it tests cancelled() again, so one
 * that runs after stop() does nothing.
 */
#include "contacts/listloading/address_list_loader.h"

#include "contacts/listloading/column_loader.h"
#include "contacts/listloading/list_fields.h"
#include "contacts/listloading/list_order.h"
#include "core/log/velmconsole.h"
#include "database/connections/velm_data_thread.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/grid/memtable/batch_loader.h"
#include "platform/grid/memtable/cursor_to_table.h"

#include <atomic>
#include <stdexcept>

namespace velmora::contacts {

QString missingColumnWarning() {
  return QStringLiteral(
      "Die Liste enthält eine oder mehrere Spalten, die nicht mehr existieren bzw. umbenannt wurden. Die "
      "betreffende(n) Spalte(n) wurden nicht geladen. Bitte löschen Sie diese Liste und selektieren Sie sie erneut, "
      "um diese Meldung nicht zu erhalten.");
}

// The data loader ("Thread DATA") on its own connection.
class TLoadInMemory::Worker : public database::StdVelmDataThread {
 public:
  // Keeps a plain reference to the owner, which must therefore outlive the worker; ~TLoadInMemory
  // waits for the thread and frees it first.
  Worker(TLoadInMemory& owner, QStringList sql, bool loadMerkmale, QList<TLoadFieldinfo> columns)
      : StdVelmDataThread(nullptr, owner.pool_),
        owner_(owner),
        sql_(std::move(sql)),
        loadMerkmale_(loadMerkmale),
        columns_(std::move(columns)) {}

  // cancel_ is the flag loadInBatches is given, while the Failed handler in start() asks
  // Terminated(), so both are needed.
  void stop() {
    cancel_ = true;
    Terminate();
  }

 protected:
  void Execute(database::StdVelmDataBase& data) override {
    core::ConsoleLog(QStringLiteral(" Thread DATA startet "), 1);
    if (cancelled()) return;
    // A column loader still reading ends with this step, on every way out.
    struct EndCollector {
      // A reference to the member, because allValues_ is still null here and is filled later by
      // handOver.
      std::unique_ptr<TLoadSpalteInMemory>& collector;
      ~EndCollector() { collector.reset(); }
    } endCollector{allValues_};
    db::Transaction& transaction = *data.Transaction;

    // The statement, without an ORDER BY that would make the server read
    // and sort the whole result before the first row.
    const QString sql = sql_.join(u' ');
    // Prepared with its ORDER BY first, since the plan and the result names decide whether it can
    // be dropped.
    std::unique_ptr<db::Statement> statement = std::make_unique<db::Statement>(transaction, sql);
    std::vector<OrderItem> memoryOrder;
    SplitOrder split = splitOrderBy(sql);
    QStringList resultNames;
    for (int i = 0; i < statement->columnCount(); ++i) {
      const db::ColumnInfo& column = statement->column(i);
      resultNames << (column.alias.isEmpty() ? column.name : column.alias);
    }
    // All three conditions must hold: there is an ORDER BY, the plan sorts, and its items resolve
    // to result columns. Otherwise the statement stays as it is, memoryOrder stays empty and the
    // server's order is kept.
    if (!split.items.empty() && planSorts(statement->plan()) && resolveOrderItems(split.items, resultNames)) {
      statement = std::make_unique<db::Statement>(transaction, split.withoutOrder);
      memoryOrder = std::move(split.items);
    }
    if (cancelled()) return;
    // Declared after the statement it reads from, so it is destroyed before it; the statement must
    // not be replaced from here on.
    db::Cursor cursor = statement->openCursor();

    grid::MemTable table(grid::columnsOfCursor(cursor));
    // Taken while the table has only the cursor's columns; those added next are filled by
    // compute() and by the merge.
    const std::vector<int> mapping = grid::cursorColumnsOf(cursor, table);
    const CalculatedColumns calculated = addCalculatedColumns(table);
    addDataFieldColumns(table, readDataFieldDefinitions(transaction, loadMerkmale_));
    if (cancelled()) return;

    // The data-field columns to fill: those before one the table lacks.
    bool missing = false;
    columns_ = columnsBeforeMissing(table, columns_, missing);
    if (missing) reportMissingColumn();
    if (!columns_.isEmpty() && table.columnIndex(u"ADRESS_ID") < 0) {
      // There is no key to merge by, but the load goes on: the rows are shown without field
      // values, and loaded() can still follow this loadError.
      columns_.clear();
      reportError(QStringLiteral("Die Liste hat keine Spalte ADRESS_ID; die Datenfelder wurden nicht geladen."));
    }

    const grid::MemTable* full = nullptr;
    bool firstBatchShown = false;
    grid::BatchLoadCallbacks callbacks;
    callbacks.readRow = [&](grid::MemTable& into) {
      // Set before the fetch, so it is known even for an empty result. mergeColumns compares
      // addresses with it to tell the table being read from a copy.
      full = &into;
      if (!cursor.fetch()) return false;
      appendCursorRow(cursor, mapping, into);
      // Works on the row just appended, which is the last one.
      calculated.compute(into, into.rowCount() - 1);
      return true;
    };
    callbacks.mergeColumns = [&](grid::MemTable& into) {
      if (&into == full && allValues_) {
        // The values were read while the rows were.
        mergeCollected(into, allValues_);
        allValues_.reset();
      } else {
        // No loader is running for this table, so one is started for just its addresses and waited
        // for.
        mergeCollected(into, startCollector(keysOf(into)));
      }
      // Sorting is left to the table holding the rows read, because the first rows sorted alone
      // would not be the first rows of the sorted list. The result is assigned to the same object,
      // so full still points to it.
      if (&into == full && !memoryOrder.empty() && !cancelled()) {
        const std::vector<grid::SortKey> keys = sortKeysOf(into, memoryOrder);
        if (!keys.empty()) into = into.rowsInOrder(grid::sortRows(into, grid::allRows(into), keys));
      }
    };
    callbacks.handOver = [&](std::shared_ptr<grid::MemTable> shown, bool complete) {
      // A long list gives 300 and then 600; a list already complete at its first hand-over gives
      // 300 only.
      const int counter = complete && firstBatchShown ? 600 : 300;
      firstBatchShown = true;
      runOnMainThread([this, shown = std::move(shown), counter]() mutable {
        if (!cancelled()) owner_.takeShown(std::move(shown), counter);
      });
      // A longer list: the values of all addresses are read on the column
      // loader's connection while this thread reads the rest of the rows.
      if (!complete) allValues_ = startCollector({});
    };
    QString failure;
    // Only kept here; it is reported once loadInBatches has returned.
    callbacks.failed = [&](const QString& message) { failure = message; };

    const bool done = grid::loadInBatches(std::move(table), callbacks, &cancel_);
    // Tested before done, so that a stopped load is not reported as a failed one.
    if (cancelled()) return;
    if (!done) {
      runOnMainThread([this, failure] {
        if (!cancelled()) Q_EMIT owner_.loadError(failure);
      });
      return;
    }
    runOnMainThread([this] {
      if (!cancelled()) Q_EMIT owner_.loaded();
    });
    core::ConsoleLog(QStringLiteral(" Thread DATA waiting "), 1);
  }

 private:
  bool cancelled() const { return cancel_ || Terminated(); }

  void reportMissingColumn() {
    // exchange() returns the old value, so only the first call gets past this line.
    if (missingReported_.exchange(true)) return;
    runOnMainThread([this] {
      if (!cancelled()) Q_EMIT owner_.missingColumn();
    });
  }

  void reportError(const QString& message) {
    runOnMainThread([this, message] {
      if (!cancelled()) Q_EMIT owner_.loadError(message);
    });
  }

  // Rows without an address are skipped; an address listed twice appears twice.
  static std::vector<int> keysOf(const grid::MemTable& table) {
    std::vector<int> keys;
    const int key = table.columnIndex(u"ADRESS_ID");
    if (key < 0) return keys;
    for (int row = 0; row < table.rowCount(); ++row)
      if (!table.isNull(row, key)) keys.push_back(static_cast<int>(table.number(row, key)));
    return keys;
  }

  // Starts the column loader for the addresses (empty: all); null when
  // there is nothing to load.
  std::unique_ptr<TLoadSpalteInMemory> startCollector(std::vector<int> addressIds) {
    // Null also after a stop; mergeCollected takes null as nothing to merge.
    if (columns_.isEmpty() || cancelled()) return nullptr;
    auto collect = std::make_unique<TLoadSpalteInMemory>(columns_, std::move(addressIds), owner_.pool_);
    collect->start();
    return collect;
  }

  // Waits for the column loader and merges what it read; its error stops
  // the load (loadInBatches reports it).
  void mergeCollected(grid::MemTable& table, const std::unique_ptr<TLoadSpalteInMemory>& collect) {
    if (!collect) return;
    // Waits in short slices so that a stop reaches the column loader too. After Terminate() the
    // loop still runs until that thread has ended, and only then may its results be read or the
    // object be freed.
    while (!collect->wait(20))
      if (cancelled()) collect->Terminate();
    if (cancelled()) return;
    if (!collect->finished()) {
      // The column loader records a text for the failures it catches, so an empty one is put down
      // to a connection that never came about.
      const QString reason = collect->error().isEmpty()
                                 ? QStringLiteral("keine Verbindung zur Datenbank (siehe Protokoll).")
                                 : collect->error();
      throw std::runtime_error(
          QString(QStringLiteral("Die Datenfelder der Liste konnten nicht geladen werden: ") + reason).toStdString());
    }
    mergeColumnValues(table, columns_, collect->values());
  }

  TLoadInMemory& owner_;
  QStringList sql_;
  bool loadMerkmale_;
  QList<TLoadFieldinfo> columns_;
  // Atomic because stop() sets it from the caller's thread while the worker reads it.
  std::atomic_bool cancel_{false};
  std::atomic_bool missingReported_{false};
  std::unique_ptr<TLoadSpalteInMemory> allValues_;  // reading while the rows are
};

TLoadInMemory::TLoadInMemory(QObject* parent) : TLoadInMemory(db::ConnectionPool::instance(), parent) {}

TLoadInMemory::TLoadInMemory(db::ConnectionPool& pool, QObject* parent) : QObject(parent), pool_(pool) {}

TLoadInMemory::~TLoadInMemory() {
  stopAndWait();
  // The worker is gone: the tables are no longer used by anyone but us.
  worker_.reset();
  if (shown_) core::ConsoleLog(QStringLiteral(" Thread DATA finished "), 1);
}

void TLoadInMemory::start(QStringList sql, bool LoadMerkmale, QList<TLoadFieldinfo> columns) {
  // worker_ stays set after the load has ended, so a second call is ignored even then.
  if (worker_) return;
  worker_ = std::make_unique<Worker>(*this, std::move(sql), LoadMerkmale, std::move(columns));
  // Connected before the thread starts, so that an early failure is not missed; after a stop it is
  // dropped.
  connect(worker_.get(), &database::StdVelmDataThread::Failed, this, [this](const QString& message) {
    if (!worker_ || !worker_->Terminated()) Q_EMIT loadError(message);
  });
  worker_->start();
}

void TLoadInMemory::stop() {
  if (worker_) worker_->stop();
}

void TLoadInMemory::stopAndWait() {
  if (!worker_) return;
  worker_->stop();
  worker_->wait();
}

bool TLoadInMemory::isRunning() const { return worker_ && worker_->isRunning(); }

void TLoadInMemory::takeShown(std::shared_ptr<grid::MemTable> table, int counter) {
  // The copy of the first rows goes when the complete table replaces it.
  shown_ = std::move(table);
  // Set before the signal, so that counter() already agrees with it inside a connected slot.
  counter_ = counter;
  Q_EMIT rowsShown(shown_.get(), counter_);
}

}  // namespace velmora::contacts
