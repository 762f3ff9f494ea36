#include "database/strings/query_rows.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <stdexcept>

namespace velmora::database {

void QueryRows::load(db::Statement& statement) {
  close();
  db::Cursor cursor = statement.openCursor();
  QStringList columns;
  for (int i = 0; i < cursor.columnCount(); ++i) {
    const auto& info = cursor.column(i);
    columns << (info.alias.isEmpty() ? info.name : info.alias);
  }
  std::vector<std::vector<db::Value>> rows;
  while (cursor.fetch()) {
    std::vector<db::Value> row;
    row.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) row.push_back(cursor.value(i));
    rows.push_back(std::move(row));
  }
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  open_ = true;
}

void QueryRows::close() {
  open_ = false;
  columns_.clear();
  rows_.clear();
}

int QueryRows::columnIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const db::Value& QueryRows::value(int row, int column) const {
  return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

const db::Value& QueryRows::value(int row, const QString& column) const {
  const int index = columnIndex(column);
  if (index < 0) throw std::invalid_argument("unknown column " + column.toStdString());
  return value(row, index);
}

}  // namespace velmora::database
