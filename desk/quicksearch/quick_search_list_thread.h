#pragma once

#include "database/connections/velm_data_thread.h"
#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_view.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmora::db {
class Transaction;
}

// Reads one list of the quick address search (the complete list, or the
// hits of a tolerant search) on a worker thread with a connection of its
// own, and puts the rows into the order of the grid's view there, so that
// the main thread only lays them out. The result is delivered on the main
// thread unless the read was cancelled first. Destroying the object cancels
// the read and waits for the thread.
namespace velmora::desk {

class QuickSearchListThread : public database::StdVelmDataThread {
  Q_OBJECT

 public:
  // Reads the rows; looks at `cancel` between rows.
  using Reader = std::function<std::shared_ptr<grid::MemTable>(db::Transaction&, const std::atomic_bool& cancel)>;
  // The table, its rows in the order of `view`, and that view.
  using Delivery =
      std::function<void(std::shared_ptr<grid::MemTable>, grid::TableViewRows, const grid::TableViewDefinition& view)>;

  QuickSearchListThread(Reader read, grid::TableViewDefinition view, Delivery deliver, QObject* parent = nullptr);
  ~QuickSearchListThread() override;

  // Nothing is delivered after this; returns at once.
  void cancel();

 protected:
  void Execute(database::StdVelmDataBase& data) override;

 private:
  Reader read_;
  const grid::TableViewDefinition view_;
  Delivery deliver_;
  std::atomic_bool cancel_{false};
};

}  // namespace velmora::desk
