#pragma once

#include "platform/dataset/field.h"
#include "platform/dataset/write_sql.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::db {
class DatabaseError;
class Transaction;
}  // namespace velmora::db

// A dataset: the rows of one SELECT on a transaction of platform/db, with a
// current row, fields, editing and posting.
//
// Rows are fetched on demand: Open() fetches the first batch, navigation
// and Locate fetch more when they run past the fetched rows, Last() and
// FetchAll() fetch the rest. RecordCount() is the number of rows fetched so
// far; CountAll() asks the database for the full count.
//
// States: dsInactive --Open--> dsBrowse --Edit--> dsEdit --Post/Cancel-->
// dsBrowse; dsBrowse --Insert/Append--> dsInsert --Post/Cancel--> dsBrowse;
// Close from any state discards an unposted edit. Moving to another row,
// Insert and Refresh post a pending edit first (a failing post stops them).
//
// Posting writes the update table: the one table all columns of the result
// come from, or the table set with setUpdateTable(). Its key fields are the
// table's primary key unless set with setKeyFields(). INSERT lists the
// fields that were given a value (so column defaults of the database apply
// to the others) and reads the stored row back with RETURNING, which brings
// the key a trigger filled from its generator. UPDATE sets the changed
// fields; UPDATE and DELETE find the row by its key and by the old value of
// every other non-BLOB column of the update table (NULL matches NULL), and
// by the old value of each BLOB column the UPDATE writes. A BLOB that the
// post does not write is neither compared nor overwritten, so another user's
// change of it is kept. Zero rows affected, an update conflict or a lock
// conflict raise db::ConcurrentChange; the dataset then stays in its editing
// state with the user's values.
//
// In an auto-commit transaction each post is committed by the statement; a
// post that fails is rolled back (retaining), so nothing of it stays pending.
// A transaction that is not auto-commit is committed or rolled back by its
// owner; committing it without retaining ends the dataset's cursor, and the
// rows fetched so far are then all the dataset has.
//
// Events: the std::function members of `events` carry the system's names
// and run synchronously; Before* handlers may throw to stop the operation.
// The Qt signals tell views and field links what changed.
namespace velmora::dataset {

enum class DatasetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum LocateOption : unsigned { loCaseInsensitive = 1u, loPartialKey = 2u };
using LocateOptions = unsigned;

// Binds the detail's parameter `param` to the master's field `masterField`.
struct MasterLink {
  QString param;
  QString masterField;
};

class Dataset;

struct DatasetEvents {
  using Handler = std::function<void(Dataset&)>;
  Handler BeforeOpen, AfterOpen, AfterClose;
  Handler BeforeInsert, OnNewRecord, AfterInsert;
  Handler BeforeEdit;
  Handler BeforePost, AfterPost, AfterCancel;
  Handler BeforeDelete, AfterDelete;
  Handler AfterScroll;
  Handler OnCalcFields;
  // A write of Post or Delete failed; the error propagates after the handler.
  std::function<void(Dataset&, const db::DatabaseError&)> OnPostError;
};

class Dataset : public QObject {
  Q_OBJECT

 public:
  using Row = std::vector<db::Value>;

  explicit Dataset(db::Transaction* transaction = nullptr, QObject* parent = nullptr);
  ~Dataset() override;

  // Setup. Changing the SQL or the transaction closes the dataset; changing
  // the SQL also clears the parameters.
  void setTransaction(db::Transaction* transaction);
  db::Transaction* transaction() const { return transaction_; }
  void setSql(const QString& sql);
  const QString& sql() const { return sql_; }
  void setParam(const QString& name, const db::Value& value);  // takes effect at Open
  db::Value param(const QString& name) const;
  void clearParams();
  void setUpdateTable(const QString& table);
  QString updateTable() const;  // as set, or as found at Open
  void setKeyFields(const QStringList& fieldNames);
  QStringList keyFields() const;  // as set, or the primary key once resolved
  void setReadOnly(bool on);
  bool readOnly() const { return readOnly_; }
  void setFetchBatchSize(int rows);
  // A new row gets `field` := NEXT VALUE FOR `generator` before OnNewRecord.
  void setGeneratorLink(const QString& field, const QString& generator);
  // Makes this a detail of `master`: the parameters take the master's fields
  // at Open, and an open detail re-opens when the master moves to another
  // row (posting its own pending edit first). nullptr unlinks.
  void setMaster(Dataset* master, std::vector<MasterLink> links);

  // Fields added by the program; they survive Close and Open.
  Field& addCalculatedField(const QString& name, db::ColumnType type, int size = 0);
  Field& addLookupField(const QString& name, db::ColumnType type, LookupDefinition definition, int size = 0);

  // Fields by name, case-insensitively; fieldByName raises for a name the
  // dataset does not have.
  Field* findField(const QString& name) const;
  Field& fieldByName(const QString& name) const;
  int fieldCount() const { return int(present_.size()); }
  Field& field(int index) const { return *present_.at(std::size_t(index)); }

  void Open();
  void Close();
  bool Active() const { return state_ != DatasetState::dsInactive; }
  DatasetState State() const { return state_; }
  // Runs the SQL (not a SELECT) with the parameters; returns rows affected.
  std::int64_t ExecSQL();

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return rows_.empty(); }
  int RecNo() const { return current_ + 1; }  // 1-based; 0 without rows
  void setRecNo(int recNo);
  int RecordCount() const { return int(rows_.size()); }
  bool AllFetched() const { return allFetched_; }
  void FetchAll();
  // Fetches up to `rows` more rows; returns how many came.
  int FetchMore(int rows);
  std::int64_t CountAll() const;

  void Edit();
  void Insert();  // before the current row
  void Append();  // after the rows fetched so far (the rest is not fetched)
  void Post();
  void Cancel();
  void Delete();
  // Re-reads the rows and moves to the row with the current row's key again
  // (to the same row number when the row is gone or the key is unknown).
  void Refresh();
  bool Modified() const { return modified_; }

  // Moves to the first row (from the top) whose fields match; fetches more
  // rows as long as none matched. Values compare in the fields' kinds;
  // loCaseInsensitive and loPartialKey (prefix) compare as text.
  bool Locate(const QStringList& fieldNames, const QList<db::Value>& values, LocateOptions options = 0);
  bool Locate(const QString& fieldName, const db::Value& value, LocateOptions options = 0);
  // Locate by the key fields. When the fetched rows do not hold the key the
  // database is asked first, so a key that is not in the result costs one
  // query instead of fetching every row.
  bool LocateByKey(const QList<db::Value>& keyValues);
  // The result field of the first row matching the key fields, without
  // moving the current row; NULL when none matches.
  db::Value Lookup(const QStringList& keyFieldNames, const QList<db::Value>& keyValues, const QString& resultField);

  // While disabled, field links and detail datasets do not follow the
  // dataset; enabling again refreshes them. Nested.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return controlsDisabled_ > 0; }

  // Rows for views, without moving: the fetched row `row` (the edit buffer
  // for the row being edited).
  const Row& rowAt(int row) const;
  int currentRow() const { return current_; }

  DatasetEvents events;

 Q_SIGNALS:
  void stateChanged();
  void scrolled();  // another row became current
  void fieldChanged(velmora::dataset::Field* field);
  void aboutToReset();  // open, close, refresh
  void reset();
  void rowsAboutToBeInserted(int first, int last);
  void rowsInserted(int first, int last);
  void rowsAboutToBeRemoved(int first, int last);
  void rowsRemoved(int first, int last);
  void rowChanged(int row);
  void controlsEnabled();

 private:
  friend class Field;

  // Field access (Field forwards here).
  const db::Value& valueOf(const Field& field) const;
  const db::Value& oldValueOf(const Field& field) const;
  void setValueOf(Field& field, const db::Value& value);
  QString describe() const;  // "Die Datenmenge \"NAME\"" for messages

  void checkActive() const;
  void checkBrowseMode();
  void checkWritable(bool needKey) const;
  void prepareSelect();
  // The parameters set plus those bound to the master's current row.
  QHash<QString, db::Value> effectiveParams() const;
  void bindParams(db::Statement& statement) const;
  void buildFields();
  void resolveWriteTarget();
  void openCursor();
  void closeCursor();
  bool fetchRowInto(Row& row);
  // Fetches up to `count` rows and appends them (signalled when `notify`).
  int fetchRows(int count, bool notify);
  void calculate(Row& row);
  void setCurrent(int row);
  void startInsert(bool append);
  void endEditing();

  // Writing (dataset_posting.cpp).
  QStringList primaryKeyColumns(const QString& table);
  std::shared_ptr<db::Statement> runWrite(const QString& sql, const std::function<void(db::Statement&)>& bind,
                                          bool guarded);
  void postInsert();
  void postUpdate();
  void deleteCurrent();
  // Key plus old values: see the class comment. `written`: slots the UPDATE sets.
  std::vector<WhereColumn> whereColumns(const std::vector<int>& written) const;
  bool isLocallyInserted(const Row& row) const;

  // Matching (dataset_locate.cpp).
  struct Match {
    std::vector<int> fieldSlots;
    std::vector<std::optional<db::Value>> values;  // nullopt: the value fits no row
    LocateOptions options = 0;
  };
  Match makeMatch(const QStringList& fieldNames, const QList<db::Value>& values, LocateOptions options) const;
  bool matches(const Row& row, const Match& match) const;
  // The first matching row from `from`; fetches on (when `fetch`) until one matches.
  int findRow(const Match& match, int from = 0, bool fetch = true);
  bool keyExistsOnServer(const QList<db::Value>& keyValues) const;
  void followMaster();

  db::Transaction* transaction_ = nullptr;
  QString sql_;
  QHash<QString, db::Value> params_;  // by upper-case name
  QString updateTableSetting_;
  QStringList keyFieldSetting_;
  bool readOnly_ = false;
  int batchSize_ = 100;
  QString generatorField_, generatorName_;
  QPointer<Dataset> master_;
  std::vector<MasterLink> masterLinks_;
  std::vector<QMetaObject::Connection> masterConnections_;

  std::vector<std::unique_ptr<Field>> fields_;  // every field ever made
  std::vector<Field*> present_;                 // the fields of the open dataset, in order
  int columnCount_ = 0;                         // data fields: slots 0 .. columnCount_-1
  bool hasCalculated_ = false;

  QString table_;                            // the update table in effect; empty: not writable
  std::vector<int> keySlots_;                // slots of the key fields
  QHash<QString, QStringList> primaryKeys_;  // per table, as read from the database

  std::unique_ptr<db::Statement> select_;
  std::optional<db::Cursor> cursor_;
  std::vector<Row> rows_;
  bool allFetched_ = true;
  int current_ = -1;
  bool bof_ = true, eof_ = true;
  DatasetState state_ = DatasetState::dsInactive;

  Row edit_;                    // the row being edited or inserted
  std::vector<bool> assigned_;  // per slot: set since Edit/Insert
  bool modified_ = false;
  Row* calculating_ = nullptr;  // the row OnCalcFields works on
  int controlsDisabled_ = 0;
  bool resetting_ = false;  // between aboutToReset() and reset(): no row signals

  QHash<QString, std::shared_ptr<db::Statement>> writeStatements_;  // by SQL text
  std::vector<Row> insertedKeys_;                                   // keys inserted while rows were still unfetched
};

}  // namespace velmora::dataset
