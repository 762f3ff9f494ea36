/*
 * Reads data-field values on a thread of its own and merges them into a table in a separate step.
 * Execute leaves its outcome in values_, error_ and finished_; the data loader waits for the
 * thread to end, checks finished() and then passes values() to mergeColumnValues. The lists of
 * columns and values are matched by position, so both must keep the same order.
 */
#include "contacts/listloading/column_loader.h"

#include "contacts/listloading/fast_loader.h"
#include "core/log/velmconsole.h"

#include <exception>
#include <new>

namespace velmora::contacts {

TLoadSpalteInMemory::TLoadSpalteInMemory(QList<TLoadFieldinfo> columns, std::vector<int> addressIds,
                                         db::ConnectionPool& pool)
    : StdVelmDataThread(nullptr, pool), columns_(std::move(columns)), addressIds_(std::move(addressIds)) {}

void TLoadSpalteInMemory::Execute(database::StdVelmDataBase& data) {
  core::ConsoleLog(QStringLiteral(" Thread COLLECT started "), 1);
  try {
    if (!addressIds_.empty()) {
      // The first rows of a list: the values of all its fields in one go.
      std::vector<int> fieldIds;
      for (const TLoadFieldinfo& info : columns_) {
        core::ConsoleLog(QStringLiteral(" Thread COLLECT collecting ") + info.FieldName, 1);
        fieldIds.push_back(info.EigenschaftId);
      }
      values_ = readValuesOfAddresses(*data.Transaction, fieldIds, addressIds_);
    } else {
      for (const TLoadFieldinfo& info : columns_) {
        // A stop takes effect between two fields; finished_ stays false and error_ empty.
        if (Terminated()) return;
        core::ConsoleLog(QStringLiteral(" Thread COLLECT collecting ") + info.FieldName, 1);
        TvmFastLoader4 loader(*data.Transaction);
        QString reason;
        if (!loader.LoadValues(info.EigenschaftId, &reason)) {
          // Values of earlier fields stay in values_, but finished_ remains false, which makes the
          // data loader give up the whole load.
          error_ = reason;
          return;
        }
        values_.push_back(loader.keyedValues());
      }
    }
    core::ConsoleLog(QStringLiteral(" Thread COLLECT finished "), 1);
    // Set last, so it is true only when every field was read.
    finished_ = true;
  } catch (const std::bad_alloc&) {
    error_ = QStringLiteral("Nicht genug Speicher für die Liste.");
  } catch (const std::exception& e) {
    error_ = QString::fromUtf8(e.what());
  }
}

QList<TLoadFieldinfo> columnsBeforeMissing(const grid::MemTable& table, const QList<TLoadFieldinfo>& columns,
                                           bool& missing) {
  missing = false;
  QList<TLoadFieldinfo> present;
  for (const TLoadFieldinfo& info : columns) {
    // With columns A, B and C and no B in the table, only A is returned, even if C exists.
    if (table.columnIndex(info.FieldName) < 0) {
      missing = true;
      break;
    }
    present.append(info);
  }
  return present;
}

void mergeColumnValues(grid::MemTable& table, const QList<TLoadFieldinfo>& columns,
                       const std::vector<std::vector<grid::KeyedValue>>& values) {
  const int key = table.columnIndex(u"ADRESS_ID");
  if (key < 0) return;
  // Bounded by both lists, so a shorter one ends the merge without reading past its end.
  for (std::size_t i = 0; i < values.size() && i < static_cast<std::size_t>(columns.size()); ++i) {
    const int column = table.columnIndex(columns[static_cast<qsizetype>(i)].FieldName);
    if (column >= 0) grid::mergeColumnByKey(table, key, column, values[i]);
  }
}

}  // namespace velmora::contacts
