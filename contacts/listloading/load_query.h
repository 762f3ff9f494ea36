#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>
#include <QStringList>

namespace velmora::db {
class Transaction;
}

// Loads the whole result of a statement into an in-memory table: the
// window's lookup tables (branches, workers, lists) and the main window's
// printing use it. With CopyStructure the table first gets the result's
// columns (those it lacks); else the rows fill the columns it has (matched
// by name). The lines are joined with blanks. Runs on the session's work
// transaction unless one is given; false on a database error (its text in
// `error` when given; the table keeps the rows read before it).
namespace velmora::contacts {

bool LoadQueryToMemTable(const QStringList& sql, grid::MemTable& table, bool CopyStructure, QString* error = nullptr);
bool LoadQueryToMemTable(db::Transaction& transaction, const QStringList& sql, grid::MemTable& table,
                         bool CopyStructure, QString* error = nullptr);

}  // namespace velmora::contacts
