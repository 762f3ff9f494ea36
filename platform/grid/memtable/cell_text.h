#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>

// The text of a cell as the grid shows it to a German user: dates as
// "31.01.2024", times as "13:45", date-times as "31.01.2024 13:45",
// decimals with a comma and their scale's digits ("1234,50"), currency with
// two digits and grouped thousands ("1.234,50"), Booleans "Ja"/"Nein", null
// cells empty.
namespace velmora::grid {

QString cellDisplayText(const MemTable& table, int row, int column);

}  // namespace velmora::grid
