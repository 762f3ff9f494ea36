#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// Loads a table in two steps so that a window can show a list at once: the
// first 300 rows, then the rest. After each step the merged columns are
// filled for the rows read so far and the table is handed over: after the
// first step a copy of it (the loader goes on writing its own), after the
// last the loaded table itself, which the loader no longer touches. A list
// of at most 300 rows is handed over once. Meant to run on a worker thread;
// the callbacks run on that thread, and the hand-over callback passes the
// table on to the main thread.
namespace velmora::grid {

inline constexpr int kFirstBatchRows = 300;

struct BatchLoadCallbacks {
  // Appends the next row to the table; false when there is none.
  std::function<bool(MemTable&)> readRow;
  // Fills the merged (data-field) columns of every row read so far; may be empty.
  std::function<void(MemTable&)> mergeColumns;
  // The table to show, and whether it is the complete one.
  // The receiver owns the table from then on and may change it.
  std::function<void(std::shared_ptr<MemTable>, bool complete)> handOver;
  // What went wrong (a database error, a full memory): the load stops there.
  std::function<void(const QString&)> failed;
};

// Runs the load. `cancel` is checked between rows; a cancelled load hands
// nothing over after that. False when the load failed or was cancelled.
bool loadInBatches(MemTable table, const BatchLoadCallbacks& callbacks, const std::atomic_bool* cancel = nullptr);

}  // namespace velmora::grid
