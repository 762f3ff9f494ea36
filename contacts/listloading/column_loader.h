#pragma once

#include "contacts/listloading/load_fieldinfo.h"
#include "database/connections/velm_data_thread.h"
#include "platform/grid/memtable/mem_table.h"

#include <QList>
#include <QString>

#include <functional>

// The column loader ("Thread COLLECT"): fills the data-field columns of a
// list's table on a connection of its own, one query per field. The data
// loader starts it after each batch and waits for it, so the table is never
// used by both at once. A column to load that the table lacks (a stored
// layout names a field that was deleted or renamed) is reported once and
// ends the loop: the columns after it stay empty.
namespace velmora::contacts {

class TLoadSpalteInMemory : public database::StdVelmDataThread {
  Q_OBJECT

 public:
  TLoadSpalteInMemory(grid::MemTable& table, QList<TLoadFieldinfo> columns, db::ConnectionPool& pool);

  // Called on the loader's thread when a column is missing.
  std::function<void()> onMissingColumn;

  // Whether the work ran to its end, and why not.
  bool finished() const { return finished_; }
  const QString& error() const { return error_; }

 protected:
  void Execute(database::StdVelmDataBase& data) override;

 private:
  grid::MemTable& table_;
  QList<TLoadFieldinfo> columns_;
  bool finished_ = false;
  QString error_;
};

}  // namespace velmora::contacts
