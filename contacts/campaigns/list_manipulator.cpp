/*
 * Walks a list of addresses in batches and lets subclasses decide what happens to them.
 * ExecuteOnCursor reads the rows, calls Prepare and hands over to walk, which filters each batch,
 * processes what is left and reports progress to the main thread. Counters, failed addresses and
 * the error text gather in members that result() copies out. With unitOfWork() set, the walk is
 * all or nothing: a stop or a single failed address undoes the work.
 */
#include "contacts/campaigns/list_manipulator.h"

#include "contacts/campaigns/address_batch_sql.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace velmora::contacts {

namespace {

// A database null becomes an invalid QVariant, which the eligibility functions read as "no value".
QVariant variantOf(const db::Value& value) { return value.isNull() ? QVariant() : value.toVariant(); }

// The main thread's answer to one progress report.
struct ProgressReply {
  // Guards done and proceed, which the main thread writes and the worker reads.
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  bool proceed = true;
};

}  // namespace

TListManipulator::TListManipulator(QObject* parent, db::ConnectionPool& pool) : Std_vMDB_Thread(parent, pool) {}

TListManipulator::~TListManipulator() {
  // Stop and wait here, while the members the walk uses still exist.
  Terminate();
  wait();
}

// Query and key list exclude each other, and the later call wins. The number of rows is unknown
// until the query has run, so the count is 0 until then.
void TListManipulator::setSql(QStringList lines) {
  sql_ = std::move(lines);
  useKeys_ = false;
  keys_.clear();
  recordCount_ = 0;
}

void TListManipulator::setAddressKeys(std::vector<int> keys) {
  // One address is walked once, where it first appears.
  QSet<int> seen;
  keys_.clear();
  for (int key : keys)
    if (!seen.contains(key)) {
      seen.insert(key);
      keys_.push_back(key);
    }
  useKeys_ = true;
  sql_.clear();
  recordCount_ = int(keys_.size());
}

// At least 1, as walk advances by this number and would never end with 0.
void TListManipulator::setBatchSize(int rows) { batchSize_ = std::max(1, rows); }

// Takes no lock, so the values belong together only once the walk has ended.
ListWorkResult TListManipulator::result() const {
  ListWorkResult result;
  result.rowsWalked = rowsWalked_;
  result.rowsChanged = rowsChanged_;
  result.failures = failures_;
  result.error = error_;
  result.stopped = stopped_;
  return result;
}

// Gives the rows in the order of `keys`, which should hold no duplicates; a key without an address
// is dropped.
std::vector<TListManipulator::ListRow> TListManipulator::ReadAddresses(KeyedStatements& statements,
                                                                       const std::vector<int>& keys) {
  // The database may return a batch in any order, so the rows are collected by key first and put
  // in order below.
  QHash<int, ListRow> found;
  found.reserve(qsizetype(keys.size()));
  const std::span<const int> all(keys);
  // Every batch but the last has the same size, so at most two statements are prepared however
  // many keys there are.
  for (std::size_t first = 0; first < all.size(); first += kDefaultBatchSize) {
    const std::span<const int> batch = all.subspan(first, std::min<std::size_t>(kDefaultBatchSize, all.size() - first));
    db::Statement& select = statements.forKeys(
        QStringLiteral(
            "SELECT ADRESS_ID, FIRMA, SPERRE_AUTHORITY, TELEFONAKTION FROM ADRESSE WHERE ADRESS_ID IN %KEYS%"),
        batch);
    db::Cursor cursor = select.openCursor();
    while (cursor.fetch()) {
      ListRow row;
      row.adressId = cursor.value(0).toInt();
      row.firma = cursor.value(1).toString();
      row.sperreAuthority = variantOf(cursor.value(2));
      row.telefonaktion = variantOf(cursor.value(3));
      found.insert(row.adressId, row);
    }
  }
  std::vector<ListRow> rows;
  rows.reserve(std::size_t(found.size()));
  for (int key : keys) {
    const auto it = found.constFind(key);
    if (it != found.constEnd()) rows.push_back(*it);
  }
  return rows;
}

std::vector<TListManipulator::ListRow> TListManipulator::ReadRows(KeyedStatements& statements) {
  if (useKeys_) return ReadAddresses(statements, keys_);
  if (sql_.isEmpty()) throw std::runtime_error("Der Liste fehlt ihre Abfrage.");
  // Only the keys are taken from the list's query; the other values are read from ADRESSE, so the
  // query needs no column but ADRESS_ID.
  db::Statement select(statements.transaction(), sql_.join(u'\n'));
  const int keyColumn = select.columnIndex(QStringLiteral("ADRESS_ID"));
  if (keyColumn < 0) throw std::runtime_error("Die Abfrage der Liste liefert keine Spalte ADRESS_ID.");
  std::vector<int> keys;
  QSet<int> seen;
  db::Cursor cursor = select.openCursor();
  while (cursor.fetch()) {
    if (cursor.isNull(keyColumn)) continue;
    const int key = cursor.value(keyColumn).toInt();
    // A query with joins can give an address several times; it is walked once, at its first place.
    if (seen.contains(key)) continue;
    seen.insert(key);
    keys.push_back(key);
  }
  return ReadAddresses(statements, keys);
}

void TListManipulator::Prepare(KeyedStatements&) {}

bool TListManipulator::Filter(const ListRow&) { return true; }

int TListManipulator::ProcessRows(KeyedStatements&, std::span<const ListRow>) { return 0; }

void TListManipulator::ExecuteOnCursor() {
  if (!HasSomethingToWalk()) return;
  db::Transaction& transaction = *Cursor().transaction();
  // Prepared statements go before the transaction does.
  KeyedStatements statements(transaction);
  std::vector<ListRow> rows;
  try {
    rows = ReadRows(statements);
  } catch (const std::exception& e) {
    error_ = QString::fromUtf8(e.what());
    return;
  }
  // From here on the count is the number of rows really found, without keys whose address is gone.
  setRecordCount(int(rows.size()));
  try {
    Prepare(statements);
  } catch (const std::exception& e) {
    error_ = QString::fromUtf8(e.what());
    return;
  }
  walk(statements, rows);
}

void TListManipulator::walk(KeyedStatements& statements, const std::vector<ListRow>& rows) {
  // Stays null without a unit of work. Otherwise every way out of this method that does not reach
  // commit() undoes the changes.
  std::unique_ptr<db::UnitOfWork> unit;
  if (unitOfWork()) unit = std::make_unique<db::UnitOfWork>(statements.transaction());
  const std::span<const ListRow> all(rows);
  std::vector<ListRow> chosen;
  for (std::size_t first = 0; first < all.size(); first += std::size_t(batchSize_)) {
    if (Terminated()) {
      stopped_ = true;
      break;
    }
    // The last batch may be shorter: 120 rows with a batch size of 50 give 50, 50 and 20.
    const std::span<const ListRow> batch = all.subspan(first, std::min<std::size_t>(batchSize_, all.size() - first));
    chosen.clear();
    for (const ListRow& row : batch)
      if (Filter(row)) chosen.push_back(row);
    // A batch that was filtered out entirely is not passed on, since the statements need at least
    // one key.
    if (!chosen.empty()) rowsChanged_ += processBatch(statements, chosen);
    // Rows that Filter refused count as walked too, so that progress reaches the record count.
    rowsWalked_ += int(batch.size());
    if (!reportProgress(int(batch.size()))) {
      stopped_ = true;
      break;
    }
  }
  if (!unit) return;
  if (stopped_ || !failures_.isEmpty()) {
    // The unit's destructor undoes the work.
    error_ = stopped_
                 ? QStringLiteral("Der Vorgang wurde abgebrochen; es wurde nichts geändert.")
                 : QStringLiteral("Es wurde nichts geändert, weil %n Adresse(n) nicht bearbeitet werden konnte(n).")
                       .replace(QStringLiteral("%n"), QString::number(failures_.size()));
    // The changes counted so far are undone with the unit, so the result must not report them.
    rowsChanged_ = 0;
    return;
  }
  try {
    unit->commit();
  } catch (const std::exception& e) {
    error_ = QString::fromUtf8(e.what());
    rowsChanged_ = 0;
  }
}

int TListManipulator::processBatch(KeyedStatements& statements, std::span<const ListRow> rows) {
  try {
    return ProcessRows(statements, rows);
  } catch (const std::exception&) {
    // A single row has already had its own attempt, so it goes straight to the failures.
    if (rows.size() == 1) {
      failures_ << rows.front().firma;
      return 0;
    }
  }
  // The batch failed as a whole (a row locked by another user, say): each
  // row again on its own, so that only the failing ones are left out.
  int changed = 0;
  // If one of 50 rows is locked, the batch fails, 50 single runs follow, 49 of them succeed and
  // one company name is added to the failures.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    try {
      changed += ProcessRows(statements, rows.subspan(i, 1));
    } catch (const std::exception&) {
      failures_ << rows[i].firma;
    }
  }
  return changed;
}

bool TListManipulator::reportProgress(int rows) {
  if (!progress_) return !Terminated();
  // Shared with the main thread's call, because this method may return on a stop request while
  // that call is still to run; a local object would be gone by then.
  auto reply = std::make_shared<ProgressReply>();
  runOnMainThread([this, reply, rows] {
    bool proceed = true;
    // Called once per row but in one trip to the main thread, and no further once the callback has
    // cleared `proceed`.
    for (int i = 0; i < rows && proceed; ++i) {
      proceed = true;
      progress_(proceed);
    }
    std::lock_guard lock(reply->mutex);
    reply->proceed = proceed;
    reply->done = true;
    reply->answered.notify_all();
  });
  // Wait for the answer, but not past a request to stop: the owner may be
  // waiting for this thread on the main thread.
  std::unique_lock lock(reply->mutex);
  while (!reply->done) {
    if (Terminated()) return false;
    // Waiting frees the mutex, so that the answer can be stored. The time limit is there because a
    // stop request does not signal this condition; it is noticed after 50 ms at the latest.
    reply->answered.wait_for(lock, std::chrono::milliseconds(50));
  }
  return reply->proceed;
}

// ---------------------------------------------------------------- copies

void TListMemManipulator::SetData(const grid::MemTable& table) {
  copy_ = table;
  hasData_ = true;
  setRecordCount(copy_.rowCount());
}

// Takes the rows from the copy without asking the database. Only ADRESS_ID is required; a missing
// lock or campaign column leaves the value invalid, which counts as not excluded and in no
// campaign. An address that stands in two rows of the copy is kept twice.
std::vector<TListManipulator::ListRow> TListMemManipulator::ReadRows(KeyedStatements&) {
  const int key = copy_.columnIndex(u"ADRESS_ID");
  if (key < 0) throw std::runtime_error("Die Liste enthält keine Spalte ADRESS_ID.");
  const int firma = copy_.columnIndex(u"FIRMA");
  const int lock = copy_.columnIndex(u"SPERRE_AUTHORITY");
  const int campaign = copy_.columnIndex(u"TELEFONAKTION");
  std::vector<ListRow> rows;
  rows.reserve(std::size_t(copy_.rowCount()));
  for (int r = 0; r < copy_.rowCount(); ++r) {
    if (copy_.isNull(r, key)) continue;
    ListRow row;
    // Remembers the row of the copy, so that RefreshCopy can write to it even when other rows were
    // skipped.
    row.copyRow = r;
    row.adressId = copy_.value(r, key).toInt();
    if (firma >= 0) row.firma = copy_.value(r, firma).toString();
    if (lock >= 0) row.sperreAuthority = copy_.value(r, lock);
    if (campaign >= 0) row.telefonaktion = copy_.value(r, campaign);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Brings the campaign column of the copy in line with the database after a batch.
void TListMemManipulator::RefreshCopy(KeyedStatements& statements, std::span<const ListRow> rows) {
  const int key = copy_.columnIndex(u"ADRESS_ID");
  const int campaign = copy_.columnIndex(u"TELEFONAKTION");
  if (key < 0 || campaign < 0 || rows.empty()) return;
  std::vector<int> keys;
  keys.reserve(rows.size());
  for (const ListRow& row : rows) keys.push_back(row.adressId);
  QHash<int, QVariant> now;
  db::Statement& select = statements.forKeys(
      QStringLiteral("SELECT ADRESS_ID, TELEFONAKTION FROM ADRESSE WHERE ADRESS_ID IN %KEYS%"), keys);
  db::Cursor cursor = select.openCursor();
  while (cursor.fetch()) now.insert(cursor.value(0).toInt(), variantOf(cursor.value(1)));
  for (const ListRow& row : rows) {
    const auto it = now.constFind(row.adressId);
    // An address deleted meanwhile is not in `now` and keeps its old value in the copy.
    if (it != now.constEnd() && row.copyRow >= 0) copy_.setValue(row.copyRow, campaign, *it);
  }
}

}  // namespace velmora::contacts
