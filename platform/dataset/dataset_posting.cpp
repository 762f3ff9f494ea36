// Writing a dataset's rows: INSERT, UPDATE and DELETE of its update table.

#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"

#include <algorithm>

namespace velmora::dataset {

namespace {

// Prepared write statements kept per dataset; more distinct texts than this
// (updates of ever other column sets) start the cache afresh.
constexpr int maxCachedWrites = 32;

}  // namespace

QStringList Dataset::primaryKeyColumns(const QString& table) {
  auto it = primaryKeys_.constFind(table);
  if (it != primaryKeys_.constEnd()) return *it;
  db::Statement query(
      *transaction_, QStringLiteral("select trim(s.rdb$field_name) from rdb$relation_constraints c "
                                    "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                                    "where c.rdb$relation_name = :TABLE_NAME and c.rdb$constraint_type = 'PRIMARY KEY' "
                                    "order by s.rdb$field_position"));
  query.setParam(QStringLiteral("TABLE_NAME"), table);
  db::Cursor cursor = query.openCursor();
  QStringList columns;
  while (cursor.fetch()) columns << cursor.value(0).toString();
  primaryKeys_.insert(table, columns);
  return columns;
}

std::shared_ptr<db::Statement> Dataset::runWrite(const QString& sql, const std::function<void(db::Statement&)>& bind,
                                                 bool guarded) {
  std::shared_ptr<db::Statement> statement;
  try {
    statement = writeStatements_.value(sql);
    if (!statement || !statement->isOpen()) {
      if (writeStatements_.size() >= maxCachedWrites) writeStatements_.clear();
      statement = std::make_shared<db::Statement>(*transaction_, sql);
      writeStatements_.insert(sql, statement);
    }
    statement->clearParams();
    bind(*statement);
    if (guarded)
      db::executeGuardedWrite(*statement);
    else
      statement->execute();
  } catch (const db::DatabaseError&) {
    // A statement that failed is prepared afresh next time, and in an
    // auto-commit transaction nothing of the failed write stays pending
    // (the failure may have come after the write, from the commit).
    writeStatements_.remove(sql);
    if (transaction_->options().autoCommit && transaction_->inTransaction()) {
      try {
        transaction_->rollbackRetaining();
      } catch (const db::DatabaseError&) {
        // The connection is gone; the server drops the work with it.
      }
    }
    throw;
  }
  return statement;
}

std::vector<WhereColumn> Dataset::whereColumns(const std::vector<int>& written) const {
  std::vector<WhereColumn> where;
  for (int slot : keySlots_) where.push_back({{present_[std::size_t(slot)]->info_.name, slot}, true});
  for (int c = 0; c < columnCount_; ++c) {
    const Field* f = present_[std::size_t(c)];
    if (!f->updatable_ || f->key_) continue;
    // A BLOB is compared only when this write replaces it: comparing every
    // BLOB would send each one back to the server with every post.
    if (f->isBlob() && std::find(written.begin(), written.end(), c) == written.end()) continue;
    where.push_back({{f->info_.name, c}, false});
  }
  return where;
}

void Dataset::postInsert() {
  std::vector<WriteColumn> written, returning;
  for (int c = 0; c < columnCount_; ++c) {
    const Field* f = present_[std::size_t(c)];
    if (!f->updatable_) continue;
    if (assigned_[std::size_t(c)] && !f->readOnly_) written.push_back({f->info_.name, c});
    if (!f->isBlob()) returning.push_back({f->info_.name, c});
  }
  const QString sql = insertSql(table_, written, returning);
  auto statement = runWrite(
      sql,
      [&](db::Statement& st) {
        for (const WriteColumn& c : written) st.setParam(newValueParam(c.number), edit_[std::size_t(c.number)]);
      },
      false);
  // The row as stored: keys from generators, defaults, what triggers set.
  for (std::size_t i = 0; i < returning.size(); ++i)
    edit_[std::size_t(returning[i].number)] = statement->output(int(i));
  calculate(edit_);
  if (!allFetched_ && !keySlots_.empty()) {
    Row key;
    for (int slot : keySlots_) key.push_back(edit_[std::size_t(slot)]);
    insertedKeys_.push_back(std::move(key));
  }
}

void Dataset::postUpdate() {
  const Row& old = rows_[std::size_t(current_)];
  std::vector<WriteColumn> set;
  std::vector<int> written;
  for (int c = 0; c < columnCount_; ++c) {
    const Field* f = present_[std::size_t(c)];
    if (!f->updatable_ || f->readOnly_ || !assigned_[std::size_t(c)]) continue;
    if (edit_[std::size_t(c)] == old[std::size_t(c)]) continue;
    set.push_back({f->info_.name, c});
    written.push_back(c);
  }
  if (set.empty()) return;  // nothing changed: nothing to write
  const std::vector<WhereColumn> where = whereColumns(written);
  runWrite(
      updateSql(table_, set, where),
      [&](db::Statement& st) {
        for (const WriteColumn& c : set) st.setParam(newValueParam(c.number), edit_[std::size_t(c.number)]);
        for (const WhereColumn& w : where)
          st.setParam(oldValueParam(w.column.number), old[std::size_t(w.column.number)]);
      },
      true);
}

void Dataset::deleteCurrent() {
  const Row& old = rows_[std::size_t(current_)];
  const std::vector<WhereColumn> where = whereColumns({});
  runWrite(
      deleteSql(table_, where),
      [&](db::Statement& st) {
        for (const WhereColumn& w : where)
          st.setParam(oldValueParam(w.column.number), old[std::size_t(w.column.number)]);
      },
      true);
}

bool Dataset::isLocallyInserted(const Row& row) const {
  for (const Row& key : insertedKeys_) {
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) same = row[std::size_t(keySlots_[i])] == key[i];
    if (same) return true;
  }
  return false;
}

}  // namespace velmora::dataset
