/*
 * Runs the given reader on the worker's own transaction, orders the rows by the view and hands
 * both to the main thread. One atomic flag, set by cancel, is checked after each stage.
 */
#include "desk/quicksearch/quick_search_list_thread.h"

#include <utility>

namespace velmora::desk {

QuickSearchListThread::QuickSearchListThread(Reader read, grid::TableViewDefinition view, Delivery deliver,
                                             QObject* parent)
    : StdVelmDataThread(parent), read_(std::move(read)), view_(std::move(view)), deliver_(std::move(deliver)) {}

QuickSearchListThread::~QuickSearchListThread() {
  // The reader must see the cancel before the base class waits for it.
  cancel();
  wait();
}

void QuickSearchListThread::cancel() {
  cancel_ = true;
  Terminate();
}

void QuickSearchListThread::Execute(database::StdVelmDataBase& data) {
  std::shared_ptr<grid::MemTable> table = read_(*data.Transaction, cancel_);
  if (cancel_ || !table) return;
  grid::TableViewRows rows = grid::computeViewRows(*table, view_);
  if (cancel_) return;
  runOnMainThread([this, table = std::move(table), rows = std::move(rows)]() mutable {
    // Checked once more on the main thread, as cancel may have come after the result was sent off.
    if (!cancel_) deliver_(std::move(table), std::move(rows), view_);
  });
}

}  // namespace velmora::desk
