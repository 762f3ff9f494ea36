#pragma once

#include "contacts/campaigns/address_batch_sql.h"
#include "contacts/campaigns/list_work_helpers.h"
#include "contacts/campaigns/list_work_types.h"
#include "database/session/mdb_thread.h"
#include "platform/grid/memtable/mem_table.h"

#include <QMutex>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <span>
#include <vector>

// The list workers: threads on a connection and transaction of their own
// that walk the addresses of a list and change them in batches (put them
// into a phone campaign, take them out, delete them).
//
// A worker is created, configured (id, override, the rows to walk, the
// progress callback), started once, and read after it finished: connect to
// QThread::finished with a receiver on the main thread, so the call arrives
// there; failures(), error() and the copy are readable from then on.
//
// The walk: the rows are read first (their key, FIRMA, SPERRE_AUTHORITY and
// TELEFONAKTION), then Prepare() runs, then the rows go in batches of
// batchSize(): Filter() picks the rows of the batch to change, ProcessRows()
// changes them with one statement. A batch that fails is done again row by
// row; a row that still fails is recorded by its FIRMA and the walk goes on.
// After each batch the progress callback runs on the main thread once per
// row of the batch; when it leaves Continue false the walk stops there.
// Commits: per batch (what was done before a stop stays done), or, for a
// worker whose unitOfWork() is true, once at the end - any failure or a
// stop then undoes everything.
namespace velmora::contacts {

class TListManipulator : public database::Std_vMDB_Thread {
  Q_OBJECT

 public:
  struct ListRow {
    int adressId = 0;
    QString firma;
    QVariant sperreAuthority;  // null when the source has no such column
    QVariant telefonaktion;    // null when the source has no such column
    int copyRow = -1;          // the row of a table copy it was read from
  };

  static constexpr int kDefaultBatchSize = 200;

  explicit TListManipulator(QObject* parent = nullptr, db::ConnectionPool& pool = db::ConnectionPool::instance());
  ~TListManipulator() override;

  void setAktionId(int AktionId) { aktionId_ = AktionId; }
  int AktionId() const { return aktionId_; }
  // Also take addresses that belong to another campaign.
  void setOverride(bool Override) { override_ = Override; }
  bool Override() const { return override_; }
  // The rows to walk: the addresses a SELECT gives (its ADRESS_ID column;
  // several rows of one address count once) ...
  void setSql(QStringList lines);
  // ... or the addresses of these keys, in this order (the rows the user
  // saw). The last one set wins.
  void setAddressKeys(std::vector<int> keys);
  void setProgress(ProgressCallback progress) { progress_ = std::move(progress); }
  void setBatchSize(int rows);
  int batchSize() const { return batchSize_; }

  // The rows to walk (the progress maximum); known once the worker read them
  // (at once for keys and for a table copy).
  int GetRecordCount() const { return recordCount_.load(); }

  // Read after the worker finished.
  const QStringList& failures() const { return failures_; }
  const QString& error() const { return error_; }
  ListWorkResult result() const;

 protected:
  // False: the worker ends at once, before Prepare().
  virtual bool HasSomethingToWalk() const { return true; }
  // The rows to walk, read on the worker's transaction.
  virtual std::vector<ListRow> ReadRows(KeyedStatements& statements);
  // Runs before the first row; a failure ends the worker (error()).
  virtual void Prepare(KeyedStatements& statements);
  // Whether the row is changed at all.
  virtual bool Filter(const ListRow& row);
  // Changes the rows with one or few statements; gives the number of
  // addresses changed. Raises on failure.
  virtual int ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows);
  // True: all rows in one unit, done wholly or not at all.
  virtual bool unitOfWork() const { return false; }

  // The current rows of ADRESSE for these keys, in the keys' order; keys
  // without a row are left out.
  static std::vector<ListRow> ReadAddresses(KeyedStatements& statements, const std::vector<int>& keys);

  void setRecordCount(int count) { recordCount_ = count; }

 private:
  void ExecuteOnCursor() final;
  void walk(KeyedStatements& statements, const std::vector<ListRow>& rows);
  int processBatch(KeyedStatements& statements, std::span<const ListRow> rows);
  // Runs the progress callback on the main thread `rows` times; false when
  // it asked to stop (or the worker is being stopped).
  bool reportProgress(int rows);

  int aktionId_ = -1;
  bool override_ = false;
  QStringList sql_;
  std::vector<int> keys_;
  bool useKeys_ = false;
  ProgressCallback progress_;
  int batchSize_ = kDefaultBatchSize;
  std::atomic<int> recordCount_{0};

  QStringList failures_;
  QString error_;
  int rowsWalked_ = 0;
  int rowsChanged_ = 0;
  bool stopped_ = false;
};

// Walks a private copy of an in-memory table (the list window's rows)
// instead of a SELECT: its columns ADRESS_ID, FIRMA, SPERRE_AUTHORITY and
// TELEFONAKTION (found without regard to case; only ADRESS_ID is needed).
class TListMemManipulator : public TListManipulator {
  Q_OBJECT

 public:
  using TListManipulator::TListManipulator;

  // Replaces any earlier copy by a copy of `table`.
  void SetData(const grid::MemTable& table);
  bool HasData() const { return hasData_; }
  // The copy; the worker writes into it while it runs, so read it only
  // before the start or after the worker finished.
  const grid::MemTable& Data() const { return copy_; }

 protected:
  bool HasSomethingToWalk() const override { return hasData_; }
  std::vector<ListRow> ReadRows(KeyedStatements& statements) override;
  // After a batch: the copy's TELEFONAKTION of the batch's addresses as the
  // database holds it now.
  void RefreshCopy(KeyedStatements& statements, std::span<const ListRow> rows);

 private:
  grid::MemTable copy_;
  bool hasData_ = false;
};

// Puts the rows of the list window's table copy into the campaign AktionId
// and marks the list as a campaign (LISTART = 1); the copy shows the new
// TELEFONAKTION values afterwards.
class TTelefonaktion : public TListMemManipulator {
  Q_OBJECT

 public:
  using TListMemManipulator::TListMemManipulator;

 protected:
  void Prepare(KeyedStatements& statements) override;
  bool Filter(const ListRow& row) override;
  int ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) override;
};

// The same over the rows of a SELECT or of keys (the automation's campaign
// runner); no copy.
class TAllocateTelefonaktion : public TListManipulator {
  Q_OBJECT

 public:
  using TListManipulator::TListManipulator;

 protected:
  void Prepare(KeyedStatements& statements) override;
  bool Filter(const ListRow& row) override;
  int ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) override;
};

// Turns the campaign AktionId back into a plain list (LISTART = 0) and takes
// the walked addresses out of it. An address in another campaign keeps that
// campaign.
class TDeleteTelefonaktion : public TListManipulator {
  Q_OBJECT

 public:
  using TListManipulator::TListManipulator;

 protected:
  void Prepare(KeyedStatements& statements) override;
  int ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) override;
};

// Deletes the walked addresses from ADRESSE, all in one unit: a failing row
// or a stop leaves every address in place.
class TDeleteAdresses : public TListManipulator {
  Q_OBJECT

 public:
  using TListManipulator::TListManipulator;

 protected:
  int ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) override;
  bool unitOfWork() const override { return true; }
};

}  // namespace velmora::contacts
