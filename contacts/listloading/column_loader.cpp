#include "contacts/listloading/column_loader.h"

#include "contacts/listloading/fast_loader.h"
#include "core/log/velmconsole.h"
#include "platform/grid/memtable/column_merge.h"

#include <exception>
#include <new>

namespace velmora::contacts {

TLoadSpalteInMemory::TLoadSpalteInMemory(grid::MemTable& table, QList<TLoadFieldinfo> columns, db::ConnectionPool& pool)
    : StdVelmDataThread(nullptr, pool), table_(table), columns_(std::move(columns)) {}

void TLoadSpalteInMemory::Execute(database::StdVelmDataBase& data) {
  core::ConsoleLog(QStringLiteral(" Thread COLLECT started "), 1);
  try {
    const int key = table_.columnIndex(u"ADRESS_ID");
    if (key < 0 && !columns_.isEmpty()) {
      error_ = QStringLiteral("Die Liste hat keine Spalte ADRESS_ID; die Datenfelder wurden nicht geladen.");
      return;
    }
    for (const TLoadFieldinfo& info : columns_) {
      if (Terminated()) return;
      core::ConsoleLog(QStringLiteral(" Thread COLLECT collecting ") + info.FieldName, 1);
      const int column = table_.columnIndex(info.FieldName);
      if (column < 0) {
        if (onMissingColumn) onMissingColumn();
        break;
      }
      TvmFastLoader4 loader(*data.Transaction);
      QString reason;
      if (!loader.LoadValues(info.EigenschaftId, &reason)) {
        error_ = reason;
        return;
      }
      if (Terminated()) return;
      grid::mergeColumnByKey(table_, key, column, loader.keyedValues());
    }
    core::ConsoleLog(QStringLiteral(" Thread COLLECT finished "), 1);
    finished_ = true;
  } catch (const std::bad_alloc&) {
    error_ = QStringLiteral("Nicht genug Speicher für die Liste.");
  } catch (const std::exception& e) {
    error_ = QString::fromUtf8(e.what());
  }
}

}  // namespace velmora::contacts
