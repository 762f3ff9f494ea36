#pragma once

#include <QString>

class QTableView;

// The incremental search of a grid: the row whose first shown column starts
// with the typed text becomes the current row.
namespace velmora::grid {

// Makes the first row (from the top, in the order shown) whose cell in the
// leftmost visible column starts with `text` (ignoring case) the current
// and only selected row and scrolls it into view. An empty text or no match
// leaves the current row as it is; the result tells whether a row matched.
bool jumpToRowStartingWith(QTableView& view, const QString& text);

}  // namespace velmora::grid
