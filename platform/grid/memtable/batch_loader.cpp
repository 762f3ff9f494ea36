#include "platform/grid/memtable/batch_loader.h"

#include <exception>
#include <new>

namespace velmora::grid {

namespace {

bool cancelled(const std::atomic_bool* cancel) { return cancel != nullptr && cancel->load(); }

// Reads up to `limit` further rows (all with a negative limit); false at
// the end of the source.
bool readRows(MemTable& table, const BatchLoadCallbacks& callbacks, int limit, const std::atomic_bool* cancel) {
  for (int read = 0; limit < 0 || read < limit; ++read) {
    if (cancelled(cancel)) return false;
    if (!callbacks.readRow(table)) return false;
  }
  return true;
}

}  // namespace

bool loadInBatches(MemTable table, const BatchLoadCallbacks& callbacks, const std::atomic_bool* cancel) {
  try {
    table.reserve(kFirstBatchRows + 1);
    // A 301st row tells whether there is more than the first batch.
    bool more = readRows(table, callbacks, kFirstBatchRows, cancel) && readRows(table, callbacks, 1, cancel);
    if (cancelled(cancel)) return false;
    if (more) {
      MemTable first = table.firstRows(kFirstBatchRows);
      if (callbacks.mergeColumns) callbacks.mergeColumns(first);
      if (cancelled(cancel)) return false;
      callbacks.handOver(std::make_shared<MemTable>(std::move(first)), false);
      readRows(table, callbacks, -1, cancel);
      if (cancelled(cancel)) return false;
    }
    if (callbacks.mergeColumns) callbacks.mergeColumns(table);
    if (cancelled(cancel)) return false;
    table.squeeze();
    callbacks.handOver(std::make_shared<MemTable>(std::move(table)), true);
    return true;
  } catch (const std::bad_alloc&) {
    if (callbacks.failed) callbacks.failed(QStringLiteral("Nicht genug Speicher für die Liste."));
  } catch (const std::exception& error) {
    if (callbacks.failed) callbacks.failed(QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace velmora::grid
