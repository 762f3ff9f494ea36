/*
 * Describes the data-field columns a list can have and loads single ones into a table already in
 * memory. PrepareDataFieldColumns turns the field definitions into column descriptions whose tag
 * is the field's id, and LoadColumn finds its target by that same tag and merges the values by
 * ADRESS_ID. Each has a form taking a transaction and one that borrows the session's transaction
 * and fails with a text if there is none. Currency values that cannot be parsed are reported, not
 * treated as a failure.
 */
#include "contacts/listloading/data_field_columns.h"

#include "contacts/listloading/fast_loader.h"
#include "contacts/listloading/list_fields.h"
#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "platform/grid/memtable/cell_conversion.h"
#include "platform/grid/memtable/column_merge.h"

#include <exception>
#include <unordered_map>

namespace velmora::contacts {

namespace {

// The session keeps ownership of the transaction; null means no session or no transaction, with
// the reason in error if given.
db::Transaction* sessionTransaction(QString* error) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session != nullptr && session->IBOTransaction() != nullptr) return session->IBOTransaction();
  if (error != nullptr) *error = QStringLiteral("Keine Verbindung zur Datenbank.");
  return nullptr;
}

// The first column with the tag, or -1.
int columnOfTag(const grid::MemTable& table, int tag) {
  for (int column = 0; column < table.columnCount(); ++column)
    if (table.column(column).tag == tag) return column;
  return -1;
}

// The values of a currency column that will not read, by address (the
// last value of an address is the one merged).
std::unordered_map<std::int64_t, QString> unreadableCurrencyValues(const std::vector<grid::KeyedValue>& values) {
  std::unordered_map<std::int64_t, QString> unreadable;
  for (const grid::KeyedValue& value : values) {
    // A later blank or readable value clears an earlier bad one, because the last value counts.
    // For address 7, "abc" and then an empty value leaves no entry; the other way round leaves
    // "abc".
    if (value.value.trimmed().isEmpty() || grid::parseScaledDecimal(value.value, 4))
      unreadable.erase(value.key);
    else
      unreadable[value.key] = value.value;
  }
  return unreadable;
}

void reportUnreadable(const grid::MemTable& table, int keyColumn,
                      const std::unordered_map<std::int64_t, QString>& unreadable, QStringList* warnings) {
  const int firma = table.columnIndex(u"FIRMA");
  // Goes by the table's rows, so addresses outside the list give no message and an address listed
  // twice gives two.
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.isNull(row, keyColumn)) continue;
    const auto found = unreadable.find(table.number(row, keyColumn));
    if (found == unreadable.end()) continue;
    // Without a FIRMA column the brackets in the message stay empty.
    const QString message = currencyConversionMessage(found->second, firma >= 0 ? table.text(row, firma) : QString());
    if (warnings != nullptr)
      warnings->append(message);
    else
      core::ConsoleLog(message, 1);
  }
}

}  // namespace

QList<DataFieldColumn> PrepareDataFieldColumns(db::Transaction& transaction, bool LoadMerkmale, QString* error) {
  QList<DataFieldColumn> columns;
  if (error != nullptr) error->clear();
  try {
    int number = 0;
    for (const DataFieldDefinition& field : readDataFieldDefinitions(transaction, LoadMerkmale)) {
      if (!hasDataFieldColumn(field.eart)) continue;
      const grid::ColumnSpec spec = dataFieldColumnSpec(field);
      DataFieldColumn column;
      // Counted after the skip, so names have no gaps: if the second of three fields has no
      // column, the others become vd1 and vd2.
      column.name = QStringLiteral("vd") + QString::number(++number);
      column.tag = field.id;
      column.caption = spec.title();
      column.fieldName = spec.name;
      columns.append(column);
    }
  } catch (const std::exception& e) {
    if (error != nullptr) *error = QString::fromUtf8(e.what());
    // Columns gathered before the exception are dropped; an empty list with an empty error means
    // there are no such fields.
    return {};
  }
  return columns;
}

QList<DataFieldColumn> PrepareDataFieldColumns(bool LoadMerkmale, QString* error) {
  db::Transaction* transaction = sessionTransaction(error);
  if (transaction == nullptr) return {};
  return PrepareDataFieldColumns(*transaction, LoadMerkmale, error);
}

QString currencyConversionMessage(const QString& value, const QString& firma) {
  // Both texts go into one arg() call, so a "%2" inside the value is not taken for a placeholder.
  return QStringLiteral("Konvertierungsfehler bei Währungsfeld. Der Wert %1 (%2) wird auf 0 gesetzt.")
      .arg(value, firma);
}

bool LoadColumn(db::Transaction& transaction, grid::MemTable& table, int EigenschaftId, QString* error,
                QStringList* warnings) {
  const int column = columnOfTag(table, EigenschaftId);
  // A field without a column in this table leaves nothing to load, which counts as success.
  if (column < 0) return true;
  const int key = table.columnIndex(u"ADRESS_ID");
  QString reason;
  TvmFastLoader4 loader(transaction);
  if (key < 0) {
    reason = QStringLiteral("Die Liste hat keine Spalte ADRESS_ID.");
  } else if (loader.LoadValues(EigenschaftId, &reason)) {
    const std::vector<grid::KeyedValue> values = loader.keyedValues();
    const bool currency = table.column(column).kind == grid::ColumnKind::Currency;
    // Merging happens only after all values were read, so a false return leaves the table
    // unchanged.
    grid::mergeColumnByKey(table, key, column, values);
    // currency was noted before the merge; the messages go to warnings, or to the console log when
    // that is null.
    if (currency) reportUnreadable(table, key, unreadableCurrencyValues(values), warnings);
    return true;
  }
  if (error != nullptr)
    *error = QStringLiteral("Abnormal: Die Spalte kann nicht in Speicher geladen werden") + u'\n' + reason;
  return false;
}

bool LoadColumn(grid::MemTable& table, int EigenschaftId, QString* error, QStringList* warnings) {
  QString reason;
  db::Transaction* transaction = sessionTransaction(&reason);
  // The session's reason is wrapped in the same text as a failed read, so callers see one form of
  // message.
  if (transaction == nullptr) {
    if (error != nullptr)
      *error = QStringLiteral("Abnormal: Die Spalte kann nicht in Speicher geladen werden") + u'\n' + reason;
    return false;
  }
  return LoadColumn(*transaction, table, EigenschaftId, error, warnings);
}

}  // namespace velmora::contacts
