#pragma once

#include "contacts/listloading/load_fieldinfo.h"
#include "platform/grid/memtable/mem_table.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::db {
class ConnectionPool;
}

// Loads an address list for the list window ("Thread DATA"): on a worker
// thread with a connection of its own (the session's tenant, with the
// session's account), the list's statement is read into an in-memory table,
// the data-field columns asked for are filled by the column loader ("Thread
// COLLECT") after each batch, and the table is shown in two steps: the
// first 300 rows in a copy, then (for a longer list) the complete table.
//
// The tables shown belong to this object and live on the main thread; the
// worker never touches a table once it was shown. A shown table stays valid
// until the next rowsShown() or until this object is destroyed. Columns the
// window loads into the copy later (LoadColumn) must be loaded again into
// the complete table when it follows (rowsShown with counter 600).
//
// When the list's ORDER BY names a column without an index, the statement
// runs without it (so the first rows need not wait for the server to sort
// the whole result) and the complete table is sorted in memory before it is
// shown.
namespace velmora::contacts {

class TLoadInMemory : public QObject {
  Q_OBJECT

 public:
  explicit TLoadInMemory(QObject* parent = nullptr);
  TLoadInMemory(db::ConnectionPool& pool, QObject* parent = nullptr);
  // Stops the worker and waits for it, then frees the tables.
  ~TLoadInMemory() override;

  // Starts the load; once per object.
  void start(QStringList sql, bool LoadMerkmale, QList<TLoadFieldinfo> columns);
  // Asks the worker to end (it checks between rows and steps) and returns
  // at once; nothing is shown or reported after it.
  void stop();
  // Stops the worker and waits until it ended.
  void stopAndWait();

  bool isRunning() const;
  // The table shown last (null before the first rowsShown).
  grid::MemTable* shownTable() const { return shown_.get(); }
  // 0 before the first batch, 300 after it, 600 once the table is complete.
  int counter() const { return counter_; }

 Q_SIGNALS:
  // On the main thread: a table to show; counter 300 for the copy of the
  // first rows (a list of up to 300 rows stays in it), 600 for the
  // complete table.
  void rowsShown(velmora::grid::MemTable* shown, int counter);
  // On the main thread, once, after the last rowsShown.
  void loaded();
  // On the main thread: the load failed (the rows shown so far stay).
  void loadError(const QString& message);
  // On the main thread, at most once: a column to load no longer exists;
  // the columns after it were not loaded. missingColumnWarning() is the
  // text the window shows.
  void missingColumn();

 private:
  class Worker;
  friend class Worker;
  void takeShown(std::shared_ptr<grid::MemTable> table, int counter);

  db::ConnectionPool& pool_;
  std::unique_ptr<Worker> worker_;
  std::shared_ptr<grid::MemTable> shown_;
  int counter_ = 0;
};

QString missingColumnWarning();

}  // namespace velmora::contacts

Q_DECLARE_METATYPE(velmora::grid::MemTable*)
