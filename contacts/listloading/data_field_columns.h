#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::db {
class Transaction;
}

// The data-field columns of the list window: the grid columns the window
// creates for the data fields (one per field; hidden until the user shows
// them) and the loading of one such column into the shown table on the
// main thread.
namespace velmora::contacts {

struct DataFieldColumn {
  QString name;     // "vd1", "vd2", ... in the order of EIGENSCHAFT_ID
  int tag = 0;      // EIGENSCHAFT_ID
  QString caption;  // the field's name, with " (group)" when it has a group
  bool hidden = true;
  bool editable = false;
  int width = 150;
  QString fieldName;  // the column of the list's table: the field's name followed by its id
};

// One grid column per data field (with LoadMerkmale also those without a
// group), on the session's work transaction. On a database error the list
// is empty and `error` (when given) holds the database's text; an empty
// `error` means success.
QList<DataFieldColumn> PrepareDataFieldColumns(bool LoadMerkmale, QString* error = nullptr);
QList<DataFieldColumn> PrepareDataFieldColumns(db::Transaction& transaction, bool LoadMerkmale,
                                               QString* error = nullptr);

// The text shown for a currency value that could not be read; %1 is the
// value, %2 the FIRMA of its row.
QString currencyConversionMessage(const QString& value, const QString& firma);

// Fills the table's column tagged with the data field's id from the stored
// values (on the session's work transaction). Currency values read the same
// under any locale ("1.234,50", "1234.5"); a value that does not read sets
// the cell to 0 and adds currencyConversionMessage(...) to `warnings` (when
// given; otherwise the text goes to the program log). A table without a
// column of that tag is left as it is (true). False on a database error,
// with "Abnormal: Die Spalte kann nicht in Speicher geladen werden" in
// `error` followed by a line with the database's text.
bool LoadColumn(grid::MemTable& table, int EigenschaftId, QString* error, QStringList* warnings = nullptr);
bool LoadColumn(db::Transaction& transaction, grid::MemTable& table, int EigenschaftId, QString* error,
                QStringList* warnings = nullptr);

}  // namespace velmora::contacts
