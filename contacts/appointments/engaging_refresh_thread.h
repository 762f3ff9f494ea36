#pragma once

#include "contacts/appointments/engaging_row.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <deque>
#include <memory>

namespace velmora::contacts {

class TEngagingManaging;

// The rows a fill has read and the main thread has not yet taken.
struct EngagingFillBuffer {
  QMutex mutex;
  std::deque<TEngaging> rows;
  bool ended = false;       // the reading is over (all read, stopped or failed)
  QString error;            // why the reading failed; empty when it did not
  bool takeQueued = false;  // a queued call to take rows is on its way
};

// Reads the rows of one list statement on a pooled private connection into
// a buffer shared with the manager. Whenever rows arrive and no call is on
// its way, it queues one to the main thread, where the manager takes a part
// of them per event-loop turn and adds their items; the manager queues the
// next turn itself while rows are left. So the reading never waits for the
// list view, and the main thread never gets more than one part at a time.
class TEngagingRefreshThread : public QThread {
  Q_OBJECT

 public:
  TEngagingRefreshThread(TEngagingManaging& manager, quint64 generation, db::ConnectionParams params, QString sql,
                         QHash<QString, db::Value> values);

  const std::shared_ptr<EngagingFillBuffer>& buffer() const { return buffer_; }

 protected:
  void run() override;

 private:
  void publish(std::vector<TEngaging>& rows, bool ended, const QString& error);

  QPointer<TEngagingManaging> manager_;
  quint64 generation_;
  db::ConnectionParams params_;
  QString sql_;
  QHash<QString, db::Value> values_;
  std::shared_ptr<EngagingFillBuffer> buffer_ = std::make_shared<EngagingFillBuffer>();
};

}  // namespace velmora::contacts
