#pragma once

#include "platform/grid/memtable/mem_table.h"

namespace velmora::db {
class Transaction;
}
namespace velmora::querybuilder {
class QueryBuilder;
}

// The assistant's two queries over the list's selection. Both take the
// builder with the list's selection loaded (the selection service's builder
// after ResetToSaved()) and change it: they add their result fields and
// conditions.
namespace velmora::contacts {

// How many other campaigns hold addresses of the selection that a campaign
// could take (not excluded from lists). 0: the question whether to take
// them over need not be asked. Raises on a database or builder error.
int CountForeignCampaigns(querybuilder::QueryBuilder& builder, int AktionId, db::Transaction& transaction);

// The same over the rows of a table (the list window's rows, when no
// selection is at hand): its columns SPERRE_AUTHORITY and TELEFONAKTION.
int CountForeignCampaigns(const grid::MemTable& table, int AktionId);

// The campaign's addresses by the user named in their contacts: columns
// VORNAME, NAME and CNT (the number of addresses). Counts the addresses of
// the selection that are in the campaign AktionId (and so not excluded).
grid::MemTable LoadDistribution(querybuilder::QueryBuilder& builder, int AktionId, db::Transaction& transaction);

}  // namespace velmora::contacts
