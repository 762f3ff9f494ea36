/*
 * Shows the relationship dataset in a table with one extra column that joins several fields of a
 * row into a name. RelationshipColumns puts that column behind the dataset's fields and leaves the
 * other cells to DatasetModel, while kColumns sets titles, order and visibility.
 * showRelationshipColumns ties model and view together and has arrange run again after each model
 * reset, since columns are found by field name.
 */
#include "desk/relationships/relationship_columns.h"

#include "platform/dataset/dataset.h"
#include "platform/grid/grid_header_menu.h"

#include <QHeaderView>
#include <QTableView>

#include <utility>

namespace velmora::desk {

namespace {

const QString kComputedTitle = QStringLiteral("Firma / Name");

// The shown fields in their order, with their titles; visible or hidden.
struct ShownColumn {
  const char* field;  // nullptr: the computed column
  const char* title;
  bool visible;
};
// The order here is the order on screen, whatever the order in the select. One entry has a null
// field, so test field before comparing names.
constexpr ShownColumn kColumns[] = {
    {"ID3", "ID3", false},       {"PERSONNAME", "PERSONNAME", false}, {"FIRMA", "Firma/Name", false},
    {"FIRMA2", "FIRMA2", false}, {nullptr, "Firma / Name", true},     {"RELSHIP", "Beziehung", true},
};

// The value of a field of a fetched row; null when the select has no such field.
db::Value fieldValue(const dataset::Dataset& set, int row, const char* name) {
  for (int column = 0; column < set.fieldCount(); ++column)
    if (set.field(column).fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return set.rowAt(row).at(std::size_t(column));
  return {};
}

QString fieldText(const dataset::Dataset& set, int row, const char* name) {
  return fieldValue(set, row, name).toString();
}

const ShownColumn* shownField(const QString& fieldName) {
  for (const ShownColumn& column : kColumns)
    if (column.field && fieldName.compare(QLatin1String(column.field), Qt::CaseInsensitive) == 0) return &column;
  return nullptr;
}

void arrange(QTableView& view, RelationshipColumns& model) {
  QHeaderView& header = *view.horizontalHeader();
  const int fields = model.computedColumn();
  int next = 0;
  for (const ShownColumn& shown : kColumns) {
    int column = -1;
    // Asks DatasetModel directly for the field name; the override would return the title, and
    // "Beziehung" would never match RELSHIP.
    for (int c = 0; c < fields && column < 0; ++c)
      if (shown.field && model.DatasetModel::headerData(c, Qt::Horizontal)
                                 .toString()
                                 .compare(QLatin1String(shown.field), Qt::CaseInsensitive) == 0)
        column = c;
    if (!shown.field && fields > 0) column = fields;
    // A field the select lacks is skipped without using up a position.
    if (column < 0) continue;
    // Positions are read anew because earlier moves shift them. With the fields RELSHIP, ID3 and
    // the computed column at 2, ID3 moves to 0, the computed column to 1, and RELSHIP ends at 2.
    header.moveSection(header.visualIndex(column), next++);
    view.setColumnHidden(column, !shown.visible);
  }
  // Fields that kColumns does not list are hidden; the loop stops before the computed column.
  for (int c = 0; c < fields; ++c)
    if (shownField(model.DatasetModel::headerData(c, Qt::Horizontal).toString()) == nullptr)
      view.setColumnHidden(c, true);
  view.resizeColumnsToContents();
  // The names take the width the types leave.
  if (fields > 0) header.setSectionResizeMode(fields, QHeaderView::Stretch);
}

}  // namespace

QString relationshipDisplayName(const db::Value& Id3, const QString& PersonName, const QString& Firma,
                                const QString& Firma2) {
  // ID3 0 already names a contact person. With -1, "Nord" and "AG" give "Nord AG"; an empty Firma2
  // leaves the blank at the end.
  if (!Id3.isNull() && Id3.toInt() > -1) return PersonName;
  return Firma + QLatin1Char(' ') + Firma2;
}

int RelationshipColumns::columnCount(const QModelIndex& parent) const {
  const int fields = DatasetModel::columnCount(parent);
  // Five fields give six columns, the computed one at index 5. Without fields there is no computed
  // column either.
  return fields > 0 ? fields + 1 : 0;
}

QVariant RelationshipColumns::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != computedColumn()) return DatasetModel::data(index, role);
  // The computed column has a display text only; other roles get an empty value.
  if (role != Qt::DisplayRole || dataset() == nullptr) return {};
  const dataset::Dataset& set = *dataset();
  return relationshipDisplayName(fieldValue(set, index.row(), "ID3"), fieldText(set, index.row(), "PERSONNAME"),
                                 fieldText(set, index.row(), "FIRMA"), fieldText(set, index.row(), "FIRMA2"));
}

QVariant RelationshipColumns::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return DatasetModel::headerData(section, orientation, role);
  if (section == computedColumn()) return kComputedTitle;
  const QVariant name = DatasetModel::headerData(section, orientation, role);
  const ShownColumn* shown = shownField(name.toString());
  // A field that is not in kColumns keeps its own name as title.
  return shown ? QVariant(QString::fromUtf8(shown->title)) : name;
}

void showRelationshipColumns(QTableView& view, RelationshipColumns& model) {
  view.setModel(&model);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.verticalHeader()->hide();
  grid::installGridHeaderMenu(view);
  arrange(view, model);
  // Connected after setModel, so the view handles the reset before arrange runs. Neither object
  // owns the other here; with the view as context the connection ends when either is destroyed,
  // which keeps the captured references valid.
  QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [&view, &model] { arrange(view, model); });
}

}  // namespace velmora::desk
