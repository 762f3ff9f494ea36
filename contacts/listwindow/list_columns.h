#pragma once

#include "platform/grid/export/table_export.h"
#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_view.h"

#include <QHash>
#include <QString>

#include <vector>

// The columns of the address-list grid: caption and table column, in the
// order the window shows them, and the three lookup columns it adds to a
// loaded table ("Mitarbeiter", "Branche", "Telefonaktion").
namespace velmora::contacts {

struct ListColumn {
  const char* caption;  // empty: the column's own name
  const char* field;
};

// The grid's columns in their designed order.
const std::vector<ListColumn>& listColumns();

// Names of the lookup columns the window adds.
inline constexpr const char* kWorkerLookup = "MITARBEITER_VOLLNAME";
inline constexpr const char* kIndustryLookup = "BRANCHE_TEXT";
inline constexpr const char* kCampaignLookup = "TELEFONAKTION_NAME";

// The lookup tables of a list window.
struct ListLookups {
  grid::MemTable industries;  // BRANCHE_ID, BRANCHE
  grid::MemTable workers;     // MITARBEITER_ID, NAME, VORNAME
  grid::MemTable lists;       // AKTION_ID, AKTION_NAME
  void clear();
};

// Adds (or refills) the lookup columns of the table from the lookups: the
// worker's VORNAME + " " + NAME for SERVICENUMMER, the industry for
// BRANCHE, the list name for TELEFONAKTION. A key without a match stays
// empty.
void fillLookupColumns(grid::MemTable& table, const ListLookups& lookups);

// The designed view over a loaded table: the grid's columns that the table
// has, visible in their order, then every other column hidden (the
// data-field columns among them).
grid::TableViewDefinition designedView(const grid::MemTable& table);

// The caption the grid shows for a table column.
QString listCaption(const grid::MemTable& table, int column, const QHash<QString, QString>& dataFieldCaptions);

// A copy of the selected columns and rows with the grid's captions, for
// exports and prints; `copied` gets its columns and rows, and the caller
// points its table at the returned copy.
grid::MemTable captionedCopy(const grid::ExportSelection& selection, const QHash<QString, QString>& dataFieldCaptions,
                             grid::ExportSelection& copied);

}  // namespace velmora::contacts
