/*
 * Builds the SQL for the quick searches and copies the rows into in-memory tables that no longer
 * need the cursor. Companies and persons share one path: a SELECT with an optional row limit and
 * an optional text condition, followed by a pass that joins two columns into a calculated name.
 * The attribute list is a plain read without limit, text or cancel.
 */
#include "desk/quicksearch/quick_search_queries.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/grid/memtable/cursor_to_table.h"
#include "platform/ui/translate.h"

#include <QStringList>

namespace velmora::desk {

namespace {

using grid::ColumnKind;
using grid::ColumnSpec;
using grid::MemTable;

// Longest calculated name in characters; longer ones are cut, not refused.
constexpr int kCalculatedNameLength = 255;

// Reads the statement's rows into the table's columns, then fills the
// calculated name column from the two parts.
std::shared_ptr<MemTable> loadWithName(db::Transaction& transaction, const QString& sql, const QuickSearchRead& read,
                                       std::vector<ColumnSpec> columns, const QString& first, const QString& second) {
  auto table = std::make_shared<MemTable>(std::move(columns));
  db::Statement statement(transaction, sql);
  // The parameter exists only when containingCondition added its WHERE clause. Both places test
  // the same text for being empty and must keep doing so, or a parameter would be set that the
  // statement lacks. One value serves both uses of :TXT.
  if (!read.containing.isEmpty()) statement.setParam(QStringLiteral("TXT"), read.containing);
  db::Cursor cursor = statement.openCursor();
  // The column mapping is worked out once and reused for each row. The calculated column is not
  // part of the SELECT, so it stays unfilled until the loop below.
  const std::vector<int> mapping = grid::cursorColumnsOf(cursor, *table);
  // The flag is looked at before each fetch, so a cancelled read stops without asking for another
  // row. A null pointer means the read cannot be cancelled.
  while ((read.cancel == nullptr || !read.cancel->load()) && cursor.fetch())
    grid::appendCursorRow(cursor, mapping, *table);
  // The calculated column is found by its position, so callers must list it last. A column added
  // after it would be overwritten with the name.
  const int nameColumn = table->columnCount() - 1;
  const int firstColumn = table->columnIndex(first);
  const int secondColumn = table->columnIndex(second);
  // This also runs after a cancelled read, so the rows read so far have their names.
  for (int row = 0; row < table->rowCount(); ++row) {
    // The space is put in even when a part is empty: "Muster" with an empty second part gives
    // "Muster " with a space at the end.
    const QString name = table->text(row, firstColumn) + u' ' + table->text(row, secondColumn);
    table->setText(row, nameColumn, name.left(kCalculatedNameLength));
  }
  return table;
}

// "SELECT FIRST n" for a read of the first rows.
QString selectFor(const QuickSearchRead& read) {
  // For example, 50 gives "SELECT FIRST 50 " and the default -1 gives "SELECT " without a limit; 0
  // is a real limit and asks for no rows. The trailing space separates the column list that
  // follows.
  return read.firstRows >= 0 ? QStringLiteral("SELECT FIRST %1 ").arg(read.firstRows) : QStringLiteral("SELECT ");
}

// Returns the WHERE clause with its leading space, to be appended directly after the table name.
// FIRMA and FIRMA2 give " WHERE FIRMA CONTAINING :TXT OR FIRMA2 CONTAINING :TXT". The column names
// are inserted as text and must come from the code; what the user typed travels only as the
// parameter.
QString containingCondition(const QString& containing, const QString& first, const QString& second) {
  if (containing.isEmpty()) return {};
  return QStringLiteral(" WHERE %1 CONTAINING :TXT OR %2 CONTAINING :TXT").arg(first, second);
}

}  // namespace

// ADRESS_ID to ORT come from the SELECT and FIRMABEZ is calculated. A column added to the query
// also needs its entry in the table, before FIRMABEZ.
std::shared_ptr<MemTable> loadQuickSearchCompanies(db::Transaction& transaction, const QuickSearchRead& read) {
  return loadWithName(transaction,
                      selectFor(read) + QStringLiteral("ADRESS_ID, FIRMA, FIRMA2, ORT FROM ADRESSE") +
                          containingCondition(read.containing, QStringLiteral("FIRMA"), QStringLiteral("FIRMA2")),
                      read,
                      {{QStringLiteral("ADRESS_ID"), QString(), ColumnKind::Integer},
                       {QStringLiteral("FIRMA"), QString(), ColumnKind::Text},
                       {QStringLiteral("FIRMA2"), QString(), ColumnKind::Text},
                       {QStringLiteral("ORT"), ui::translate("Ort"), ColumnKind::Text},
                       {QStringLiteral("FIRMABEZ"), ui::translate("Firma/Name"), ColumnKind::Text}},
                      QStringLiteral("FIRMA"), QStringLiteral("FIRMA2"));
}

// Works like the company read, with PERSONBEZ as the calculated last column. ADRESS_ID is read as
// well, so a person hit can also name its address.
std::shared_ptr<MemTable> loadQuickSearchPersons(db::Transaction& transaction, const QuickSearchRead& read) {
  return loadWithName(transaction,
                      selectFor(read) + QStringLiteral("AP_ID, ADRESS_ID, VORNAME, NACHNAME, APFIRMA FROM AP") +
                          containingCondition(read.containing, QStringLiteral("VORNAME"), QStringLiteral("NACHNAME")),
                      read,
                      {{QStringLiteral("AP_ID"), QString(), ColumnKind::Integer},
                       {QStringLiteral("ADRESS_ID"), QString(), ColumnKind::Integer},
                       {QStringLiteral("VORNAME"), ui::translate("Vorname"), ColumnKind::Text},
                       {QStringLiteral("NACHNAME"), ui::translate("Nachname"), ColumnKind::Text},
                       {QStringLiteral("APFIRMA"), QString(), ColumnKind::Text},
                       {QStringLiteral("PERSONBEZ"), QString(), ColumnKind::Text}},
                      QStringLiteral("VORNAME"), QStringLiteral("NACHNAME"));
}

std::shared_ptr<MemTable> loadAttributesWithoutGroup(db::Transaction& transaction) {
  auto table = std::make_shared<MemTable>(
      std::vector<ColumnSpec>{{QStringLiteral("EIGENSCHAFT_ID"), QString(), ColumnKind::Integer},
                              {QStringLiteral("EIGENSCHAFT_NAME"), ui::translate("Merkmal"), ColumnKind::Text},
                              {QStringLiteral("BESCHREIBUNG"), ui::translate("Beschreibung"), ColumnKind::Text}});
  // GRUPPE serves only as the filter and is not read into the table.
  db::Statement statement(
      transaction,
      QStringLiteral("SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME, BESCHREIBUNG FROM EIGENSCHAFT WHERE GRUPPE IS NULL"));
  db::Cursor cursor = statement.openCursor();
  grid::loadCursorToMemTable(cursor, *table, false);
  return table;
}

}  // namespace velmora::desk
