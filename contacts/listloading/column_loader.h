#pragma once

#include "contacts/listloading/load_fieldinfo.h"
#include "database/connections/velm_data_thread.h"
#include "platform/grid/memtable/column_merge.h"
#include "platform/grid/memtable/mem_table.h"

#include <QList>
#include <QString>

#include <vector>

// The column loader ("Thread COLLECT"): reads the values of a list's
// data-field columns on a connection of its own, one query per field (for
// the first rows of a list only the values of their addresses). It never
// touches the list's table: the data loader merges what it read, so the
// column loader can read while the data loader goes on reading rows.
namespace velmora::contacts {

class TLoadSpalteInMemory : public database::StdVelmDataThread {
  Q_OBJECT

 public:
  // Empty addressIds: every value of the fields.
  TLoadSpalteInMemory(QList<TLoadFieldinfo> columns, std::vector<int> addressIds, db::ConnectionPool& pool);

  // Whether the work ran to its end, and why not.
  bool finished() const { return finished_; }
  const QString& error() const { return error_; }
  // The values read, by column (in the order of the columns given).
  const std::vector<std::vector<grid::KeyedValue>>& values() const { return values_; }

 protected:
  void Execute(database::StdVelmDataBase& data) override;

 private:
  QList<TLoadFieldinfo> columns_;
  std::vector<int> addressIds_;
  std::vector<std::vector<grid::KeyedValue>> values_;
  bool finished_ = false;
  QString error_;
};

// The columns up to the first one the table lacks (a stored layout names a
// field that was deleted or renamed); `missing` tells whether there was one.
QList<TLoadFieldinfo> columnsBeforeMissing(const grid::MemTable& table, const QList<TLoadFieldinfo>& columns,
                                           bool& missing);

// Merges the values read into the table's columns by ADRESS_ID.
void mergeColumnValues(grid::MemTable& table, const QList<TLoadFieldinfo>& columns,
                       const std::vector<std::vector<grid::KeyedValue>>& values);

}  // namespace velmora::contacts
