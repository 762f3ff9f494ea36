#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>

#include <vector>

namespace velmora::db {
class Cursor;
class Transaction;
}  // namespace velmora::db

// The columns of a list's in-memory table: one typed column per column of
// the list's statement, the two computed columns FirmaName3 ("Firma Firma2")
// and TypText ("Firma", "Herr", "Frau" by TYP) unless the statement has
// columns of those names, and one column per data field.
namespace velmora::contacts {

inline constexpr char kFirmaName3[] = "FirmaName3";
inline constexpr char kTypText[] = "TypText";

// The text of an address kind: 0 "Firma", 1 "Herr", 2 "Frau", else empty.
QString typText(int typ);

// Where the computed columns and their sources sit in a table (-1: absent).
struct CalculatedColumns {
  int firmaName3 = -1;
  int typText = -1;
  int firma = -1;
  int firma2 = -1;
  int typ = -1;

  // Fills the computed cells of one row from its FIRMA, FIRMA2 and TYP.
  void compute(grid::MemTable& table, int row) const;
};

// Adds the computed columns the table lacks and finds their sources.
CalculatedColumns addCalculatedColumns(grid::MemTable& table);

// A user-defined data field as the list sees it.
struct DataFieldDefinition {
  int id = 0;
  QString name;
  int eart = 0;
  QString group;
};

// "SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME, EART, GRUPPE FROM EIGENSCHAFT",
// without LoadMerkmale only the fields of a group, ordered by the id.
QString dataFieldDefinitionsSql(bool LoadMerkmale);
// Reads them; database errors pass through as db::DatabaseError.
std::vector<DataFieldDefinition> readDataFieldDefinitions(db::Transaction& transaction, bool LoadMerkmale);

// Whether the kind (EART) has a column: 1 to 7. Other kinds are unknown to
// this program and get neither a table column nor a grid column.
bool hasDataFieldColumn(int eart);
// The table column of a data field: text for the kinds 1, 2, 5, 6, 7, a
// date for 3, currency for 4 (shown "#,###,##0.00").
grid::ColumnSpec dataFieldColumnSpec(const DataFieldDefinition& field);
// Adds the columns of the fields the table does not have yet.
void addDataFieldColumns(grid::MemTable& table, const std::vector<DataFieldDefinition>& fields);

}  // namespace velmora::contacts
