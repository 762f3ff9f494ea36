/*
 * Reads the rows of an add-on tab through the window's services and lays them out in a grid.
 * selectRows is the step shared by the add-ons: it asks for the SQL, runs it and leaves the result
 * in rows_. TAddOnGrid::Select then copies the rows into shown_, hands them to the model and has
 * applyColumns build the column layout. makeView has to come before AddColumn, but columns may be
 * added before or after the rows are read, since both paths end in applyColumns. The services are
 * held by reference and must outlive the add-on.
 */
#include "contacts/listwindow/addon_grid.h"

#include "contacts/listwindow/captioned_grid_model.h"
#include "contacts/listwindow/list_rules.h"
#include "platform/grid/views/grid_table_view.h"

#include <QHeaderView>
#include <QTableView>

#include <utility>

namespace velmora::contacts {

// The old rows go first, so a failure at any step leaves an empty table and not the rows of an
// earlier selection. The error pointer may be null.
bool TvmAdressListAddon::selectRows(const QStringList& resultColumns, QString* error) {
  rows_ = {};
  if (!services_.selectionSql || !services_.loadQuery) {
    if (error) *error = QStringLiteral("Die Selektion der Adressliste ist nicht verfügbar.");
    return false;
  }
  QString message;
  const QStringList sql = services_.selectionSql(resultColumns, &message);
  if (sql.isEmpty()) {
    // The service's own message wins; the general one is used when it gave none.
    if (error) *error = message.isEmpty() ? QStringLiteral("Die Selektion ergab keine Abfrage.") : message;
    return false;
  }
  if (!services_.loadQuery(sql, rows_, true)) {
    if (error) *error = QStringLiteral("Die Abfrage konnte nicht ausgeführt werden.");
    // Drops whatever the failed query may already have put into the table.
    rows_ = {};
    return false;
  }
  return true;
}

QStringList TvmContact::resultColumns() {
  return {QStringLiteral("KONTAKT.KONTAKTDATUM"), QStringLiteral("KONTAKT.KONTAKTART"),
          QStringLiteral("KONTAKT.ERGEBNIS"),     QStringLiteral("KONTAKT.GRUND"),
          QStringLiteral("KONTAKT.ICHISTORY"),    QStringLiteral("KONTAKT.UPDATED"),
          QStringLiteral("ADRESSE.ADRESS_ID")};
}

// Expects the bare column name in any case: "grund" gives "Grund", while a name without an entry,
// also a qualified one such as "KONTAKT.GRUND", comes back unchanged.
QString TvmContact::captionOf(const QString& field) {
  static const QHash<QString, QString> captions = {
      {QStringLiteral("KONTAKTDATUM"), QStringLiteral("Datum")},
      {QStringLiteral("ADRESS_ID"), QStringLiteral("Firma")},
      {QStringLiteral("KONTAKTART"), QStringLiteral("Art")},
      {QStringLiteral("ERGEBNIS"), QStringLiteral("Ergebnis")},
      {QStringLiteral("GRUND"), QStringLiteral("Grund")},
      {QStringLiteral("ICHISTORY"), QStringLiteral("Erstellt")},
      {QStringLiteral("UPDATED"), QStringLiteral("Geändert am")},
  };
  return captions.value(field.toUpper(), field);
}

TAddOnGrid::TAddOnGrid(const ListWindowServices& services, QString caption)
    : TvmAdressListAddon(services), Caption(std::move(caption)) {}

TAddOnGrid::~TAddOnGrid() = default;

QWidget* TAddOnGrid::makeView(QWidget* parent) {
  view_ = new grid::GridTableView(parent);
  view_->setObjectName(Caption + QStringLiteral("_Table"));
  // The captions are looked up when a header is asked for, so columns added later are found too.
  // The function captures this add-on, which must therefore live as long as the view is in use.
  model_ = new CaptionedGridModel(
      [this](const grid::MemTable& table, int column) {
        const QString name = table.column(column).name;
        for (const auto& c : columns_)
          if (c->fieldName.compare(name, Qt::CaseInsensitive) == 0) return c->caption;
        return table.column(column).title();
      },
      view_);
  view_->setModel(model_);
  // RowHeight is read here, so it has to be set before the view is made; 0 keeps the default
  // height.
  if (RowHeight > 0) view_->tableView()->verticalHeader()->setDefaultSectionSize(RowHeight);
  return view_;
}

bool TAddOnGrid::Select(QString* error) {
  const bool selected = selectRows(FieldList, error);
  // A copy is shown, so Close() can empty rows_ without touching the grid. It is made after a
  // failure too, which clears the grid.
  shown_ = std::make_shared<grid::MemTable>(rows_);
  if (model_) {
    model_->setTable(shown_);
    applyColumns();
  }
  return selected;
}

AddOnColumn* TAddOnGrid::AddColumn(const QString& caption, const QString& FieldName, int Index, int Width,
                                   bool Visible) {
  if (!view_) return nullptr;
  // Duplicates are judged by the derived component name, not by the caption.
  const QString name = addOnColumnName(FieldName);
  for (const auto& c : columns_)
    if (c->name == name) return nullptr;
  auto column = std::make_unique<AddOnColumn>();
  column->name = name;
  column->caption = caption;
  column->fieldName = FieldName;
  column->index = Index;
  column->width = Width;
  column->visible = Visible;
  columns_.push_back(std::move(column));
  if (shown_) applyColumns();
  // The pointer stays valid when more columns are added, because the vector holds unique_ptrs and
  // moves just those.
  return columns_.back().get();
}

// The view over the rows read: the columns the tab defines in their order
// (at their index where one is given), then the other result columns.
void TAddOnGrid::applyColumns() {
  if (!model_ || !shown_) return;
  grid::TableViewDefinition view;
  std::vector<bool> placed(static_cast<std::size_t>(shown_->columnCount()), false);
  for (const auto& c : columns_) {
    const int column = shown_->columnIndex(c->fieldName);
    // Skips a column whose field is not in the result, and a second column bound to a field
    // already placed.
    if (column < 0 || placed[static_cast<std::size_t>(column)]) continue;
    placed[static_cast<std::size_t>(column)] = true;
    const grid::ViewColumn entry{column, c->width, c->visible};
    // The index counts within the columns placed so far: with A and B placed, C at index 0 gives
    // C, A, B, while index 2 or more appends it.
    if (c->index >= 0 && c->index < static_cast<int>(view.columns.size()))
      view.columns.insert(view.columns.begin() + c->index, entry);
    else
      view.columns.push_back(entry);
  }
  for (int column = 0; column < shown_->columnCount(); ++column)
    if (!placed[static_cast<std::size_t>(column)]) view.columns.push_back({column, 100, true});
  model_->setView(view);
  view_->applyColumnWidths();
}

}  // namespace velmora::contacts
