#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_sort.h"

#include <QString>
#include <QStringList>

#include <vector>

// The ORDER BY of a list's statement, taken off so that the rows can be
// sorted in memory once they are all read: a server that has to sort a
// whole result (no index gives the order) shows no row before it has read
// them all, the in-memory table sorts 100 000 rows in a fraction of that.
namespace velmora::contacts {

struct OrderItem {
  QString column;    // the result column as named in the ORDER BY, without a table alias
  int position = 0;  // a 1-based column position ("ORDER BY 2"), else 0
  Qt::SortOrder order = Qt::AscendingOrder;
};

struct SplitOrder {
  QString withoutOrder;          // the statement without its ORDER BY
  std::vector<OrderItem> items;  // empty: no ORDER BY that could be taken off
};

// Finds the statement's last ORDER BY outside quotes, comments and brackets
// and splits it into plain column references. An ORDER BY over expressions,
// with COLLATE, or followed by ROWS, FETCH, FOR UPDATE or the like stays
// where it is (items empty).
SplitOrder splitOrderBy(const QString& sql);

// Gives every item the name of the result column it sorts by (a position
// becomes that column's name); false when one of them sorts by no result
// column (ORDER BY may name a column the SELECT does not give), so that
// only the server can sort.
bool resolveOrderItems(std::vector<OrderItem>& items, const QStringList& resultNames);

// Whether the server's plan sorts the whole result (no index gives the order).
bool planSorts(const QString& plan);

// The sort keys of resolved items in a table of the statement's result
// columns (matched by name); empty when one of them has no column.
std::vector<grid::SortKey> sortKeysOf(const grid::MemTable& table, const std::vector<OrderItem>& items);

}  // namespace velmora::contacts
