/*
 * Builds the columns a list's in-memory table has beyond those of its statement, and fills the
 * computed ones. addCalculatedColumns must run first: it records where sources and targets sit,
 * and compute then uses these indices row by row, so both must get the same table. For data
 * fields, readDataFieldDefinitions fetches the definitions and addDataFieldColumns turns them into
 * columns, leaving out kinds that have none.
 */
#include "contacts/listloading/list_fields.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/grid/memtable/data_field_column.h"

namespace velmora::contacts {

QString typText(int typ) {
  switch (typ) {
    case 0: return QStringLiteral("Firma");
    case 1: return QStringLiteral("Herr");
    case 2: return QStringLiteral("Frau");
    default: return QString();
  }
}

void CalculatedColumns::compute(grid::MemTable& table, int row) const {
  // An absent source counts as empty text, but the blank is still written: "Abc" without a FIRMA2
  // column gives "Abc " with the blank at its end.
  if (firmaName3 >= 0) {
    const QString firmaText = firma >= 0 ? table.text(row, firma) : QString();
    const QString firma2Text = firma2 >= 0 ? table.text(row, firma2) : QString();
    table.setText(row, firmaName3, QString(firmaText + u' ' + firma2Text));
  }
  if (typText >= 0 && typ >= 0 && !table.isNull(row, typ)) {
    // Qualified because the member typText, a column index, hides the function here. An unknown
    // kind such as 5 gives an empty text, and the cell is then left untouched.
    const QString text = contacts::typText(static_cast<int>(table.number(row, typ)));
    if (!text.isEmpty()) table.setText(row, typText, text);
  }
}

CalculatedColumns addCalculatedColumns(grid::MemTable& table) {
  CalculatedColumns columns;
  auto sourceOf = [&table](const char* name, grid::ColumnKind kind) {
    // A column of the right name but another kind counts as absent, since compute reads TYP as a
    // number and the others as text.
    const int index = table.columnIndex(QString::fromLatin1(name));
    return index >= 0 && table.column(index).kind == kind ? index : -1;
  };
  columns.firma = sourceOf("FIRMA", grid::ColumnKind::Text);
  columns.firma2 = sourceOf("FIRMA2", grid::ColumnKind::Text);
  columns.typ = sourceOf("TYP", grid::ColumnKind::Integer);
  // A column of the statement of that name is taken as it is and not computed.
  if (table.columnIndex(QString::fromLatin1(kFirmaName3)) < 0)
    columns.firmaName3 = table.addColumn({QLatin1String(kFirmaName3), {}, grid::ColumnKind::Text, 0, 0});
  // Added even when TYP is absent; compute then skips the column.
  if (table.columnIndex(QString::fromLatin1(kTypText)) < 0)
    columns.typText = table.addColumn({QLatin1String(kTypText), {}, grid::ColumnKind::Text, 0, 0});
  return columns;
}

QString dataFieldDefinitionsSql(bool LoadMerkmale) {
  QString sql = QStringLiteral("SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME, EART, GRUPPE FROM EIGENSCHAFT");
  if (!LoadMerkmale) sql += QStringLiteral(" WHERE GRUPPE is not NULL");
  return sql + QStringLiteral(" ORDER BY EIGENSCHAFT_ID");
}

std::vector<DataFieldDefinition> readDataFieldDefinitions(db::Transaction& transaction, bool LoadMerkmale) {
  db::Statement statement(transaction, dataFieldDefinitionsSql(LoadMerkmale));
  db::Cursor cursor = statement.openCursor();
  std::vector<DataFieldDefinition> fields;
  while (cursor.fetch()) {
    DataFieldDefinition field;
    field.id = cursor.value(0).toInt();
    field.name = cursor.value(1).toString();
    // A NULL kind becomes 0, which hasDataFieldColumn rejects, so the field is read but gets no
    // column.
    field.eart = cursor.isNull(2) ? 0 : cursor.value(2).toInt();
    field.group = cursor.value(3).toString();
    fields.push_back(std::move(field));
  }
  return fields;
}

bool hasDataFieldColumn(int eart) { return eart >= 1 && eart <= 7; }

grid::ColumnSpec dataFieldColumnSpec(const DataFieldDefinition& field) {
  return grid::dataFieldColumn(field.id, field.name, field.eart, field.group);
}

void addDataFieldColumns(grid::MemTable& table, const std::vector<DataFieldDefinition>& fields) {
  for (const DataFieldDefinition& field : fields) {
    if (!hasDataFieldColumn(field.eart)) continue;
    grid::ColumnSpec spec = dataFieldColumnSpec(field);
    // The name check allows a second call on the same table without doubling a column.
    if (table.columnIndex(spec.name) < 0) table.addColumn(std::move(spec));
  }
}

}  // namespace velmora::contacts
