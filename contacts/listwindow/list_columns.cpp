/*
 * Decides which columns of an address table are shown, in which order and under which captions,
 * and makes captioned copies for export. listColumns is the ordered catalogue that designedView
 * and listCaption match against the table by field name; entries the table lacks are passed over.
 * fillLookupColumns has to run before designedView, because it adds the text columns that the
 * catalogue places among the visible ones. captionedCopy takes its captions from listCaption, so
 * both follow the same rules.
 */
#include "contacts/listwindow/list_columns.h"

#include <QSet>

namespace velmora::contacts {

namespace {

// The lookup columns and what they show in place of their key column.
struct Lookup {
  // The text column that is added to the table and filled.
  const char* name;
  // The column of the same table that holds the id to look up.
  const char* keyColumn;
};
// The order is fixed: fillLookupColumns pairs these entries by index with its texts and captions.
const Lookup kLookups[] = {
    {kWorkerLookup, "SERVICENUMMER"}, {kIndustryLookup, "BRANCHE"}, {kCampaignLookup, "TELEFONAKTION"}};

// Maps ids to display texts: a row with key 7, "Anna" and "Berg" gives 7 -> "Anna Berg". Without
// the key column the map is empty, missing text columns are left out of the text, rows with a null
// key are skipped, and of rows with the same key the last one wins.
QHash<qint64, QString> keyedTexts(const grid::MemTable& table, const char* key, const QStringList& texts) {
  QHash<qint64, QString> result;
  const int keyColumn = table.columnIndex(QString::fromLatin1(key));
  if (keyColumn < 0) return result;
  std::vector<int> textColumns;
  for (const QString& t : texts) textColumns.push_back(table.columnIndex(t));
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.isNull(row, keyColumn)) continue;
    QStringList parts;
    for (const int c : textColumns)
      if (c >= 0) parts.append(table.value(row, c).toString());
    result.insert(table.value(row, keyColumn).toLongLong(), parts.join(QLatin1Char(' ')));
  }
  return result;
}

// An existing column is reused, so filling the same table again adds no second one.
int ensureTextColumn(grid::MemTable& table, const char* name, const char* caption) {
  const int existing = table.columnIndex(QString::fromLatin1(name));
  if (existing >= 0) return existing;
  grid::ColumnSpec spec;
  spec.name = QLatin1String(name);
  spec.caption = QString::fromUtf8(caption);
  return table.addColumn(spec);
}

void fillColumn(grid::MemTable& table, const char* keyName, int target, const QHash<qint64, QString>& texts) {
  const int key = table.columnIndex(QString::fromLatin1(keyName));
  for (int row = 0; row < table.rowCount(); ++row) {
    // constEnd() stands for "no text" in three cases: no key column, a null key and an id that is
    // not in the map.
    const auto found =
        key >= 0 && !table.isNull(row, key) ? texts.constFind(table.value(row, key).toLongLong()) : texts.constEnd();
    // The cell is set to null rather than skipped, so a text from an earlier fill does not remain.
    if (found == texts.constEnd())
      table.setNull(row, target);
    else
      table.setText(row, target, *found);
  }
}

}  // namespace

// The order here is the order of the visible columns. An empty caption, as for PLZ, still places
// the column but leaves its heading to the table's own title.
const std::vector<ListColumn>& listColumns() {
  static const std::vector<ListColumn> columns = {
      {"", "ADRESS_ID"},
      {"", "SERVICENUMMER"},
      {"Status", "SPERRE_AUTHORITY"},
      {"Typ", "TypText"},
      {"Adressart", "ADRART"},
      {"Mitarbeiter", kWorkerLookup},
      {"Firma/Name", "FirmaName3"},
      {"Strasse", "STRASSE"},
      {"", "PLZ"},
      {"Ort", "ORT"},
      {"Telefon", "TELEFON"},
      {"Telefax", "TELEFAX"},
      {"eMail", "EMAIL"},
      {"Internet", "INTERNET"},
      {"Handy", "HANDY"},
      {"Branche", kIndustryLookup},
      {"Zuletzt geändert", "UPDATED"},
      {"Erstellt am", "DATUM"},
      {"Telefonaktion", kCampaignLookup},
      {"Nummer", "NUMMER"},
      {"Land", "LAND"},
      {"Region", "REGION"},
      {"Vorname (Person)", "VORNAME"},
      {"Nachname (Person)", "NACHNAME"},
      {"Titel (Person)", "TITEL"},
      {"Anrede (Person)", "GESCHLECHT"},
      {"Position (Person)", "Posi"},
      {"Abteilung (Person)", "APABTEILUNG"},
      {"EMail (Person)", "EMAIL2"},
      {"Telefon (Person)", "DURCHWAHL"},
  };
  return columns;
}

// With the tables emptied, a following fillLookupColumns finds no texts and sets the lookup
// columns to null.
void ListLookups::clear() {
  industries = {};
  workers = {};
  lists = {};
}

void fillLookupColumns(grid::MemTable& table, const ListLookups& lookups) {
  const QHash<qint64, QString> texts[] = {
      keyedTexts(lookups.workers, "MITARBEITER_ID", {QStringLiteral("VORNAME"), QStringLiteral("NAME")}),
      keyedTexts(lookups.industries, "BRANCHE_ID", {QStringLiteral("BRANCHE")}),
      keyedTexts(lookups.lists, "AKTION_ID", {QStringLiteral("AKTION_NAME")}),
  };
  const char* captions[] = {"Mitarbeiter", "Branche", "Telefonaktion"};
  for (int i = 0; i < 3; ++i) {
    const int target = ensureTextColumn(table, kLookups[i].name, captions[i]);
    fillColumn(table, kLookups[i].keyColumn, target, texts[i]);
  }
}

// Catalogue columns found in the table come first and are visible; the remaining ones follow
// hidden, so each table column has exactly one entry in the view.
grid::TableViewDefinition designedView(const grid::MemTable& table) {
  grid::TableViewDefinition view;
  QSet<int> placed;
  for (const ListColumn& c : listColumns()) {
    const int column = table.columnIndex(QString::fromLatin1(c.field));
    if (column < 0 || placed.contains(column)) continue;
    placed.insert(column);
    view.columns.push_back({column, 100, true});
  }
  for (int column = 0; column < table.columnCount(); ++column)
    if (!placed.contains(column)) view.columns.push_back({column, table.column(column).tag > 0 ? 150 : 100, false});
  return view;
}

// Three sources in turn: the data field captions, whose keys must be upper case, then a catalogue
// entry with a caption, then the table's title. Without a data field caption, "ort" gives "Ort",
// while "plz" falls through to the title.
QString listCaption(const grid::MemTable& table, int column, const QHash<QString, QString>& dataFieldCaptions) {
  const grid::ColumnSpec& spec = table.column(column);
  if (const auto found = dataFieldCaptions.constFind(spec.name.toUpper()); found != dataFieldCaptions.constEnd())
    return *found;
  for (const ListColumn& c : listColumns())
    if (spec.name.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0 && *c.caption)
      return QString::fromUtf8(c.caption);
  return spec.title();
}

// Copies just the selected cells, so the positions are renumbered: columns {4, 1} and rows {7, 9}
// become columns {0, 1} and rows {0, 1}, with source column 4 first. The selection's table must
// not be null. The copy is returned by value and copied.table is not set here, so the caller has
// to point it at the returned table.
grid::MemTable captionedCopy(const grid::ExportSelection& selection, const QHash<QString, QString>& dataFieldCaptions,
                             grid::ExportSelection& copied) {
  const grid::MemTable& source = *selection.table;
  grid::MemTable copy;
  for (const int column : selection.columns) {
    // The whole specification is taken over and just the caption replaced, so the column keeps its
    // other properties.
    grid::ColumnSpec spec = source.column(column);
    spec.caption = listCaption(source, column, dataFieldCaptions);
    copy.addColumn(spec);
  }
  copy.reserve(static_cast<int>(selection.rows.size()));
  for (const int row : selection.rows) {
    const int target = copy.appendRow();
    for (int c = 0; c < static_cast<int>(selection.columns.size()); ++c)
      copy.setValue(target, c, source.value(row, selection.columns[static_cast<std::size_t>(c)]));
  }
  copied.columns.clear();
  for (int c = 0; c < copy.columnCount(); ++c) copied.columns.push_back(c);
  copied.rows.clear();
  for (int r = 0; r < copy.rowCount(); ++r) copied.rows.push_back(r);
  return copy;
}

}  // namespace velmora::contacts
