#pragma once

#include "contacts/appointments/engaging_row.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QHash>
#include <QPointer>
#include <QThread>

#include <vector>

namespace velmora::contacts {

class TEngagingManaging;

// Reads the rows of one list statement on a pooled private connection and
// hands them to the manager in batches through queued calls; the manager
// adds the items on the main thread. The last call tells the manager the
// fill has ended (also after an interruption or a failure).
class TEngagingRefreshThread : public QThread {
  Q_OBJECT

 public:
  TEngagingRefreshThread(TEngagingManaging& manager, quint64 generation, db::ConnectionParams params, QString sql,
                         QHash<QString, db::Value> values, int batchSize);

 protected:
  void run() override;

 private:
  void hand(std::vector<TEngaging>&& rows);

  QPointer<TEngagingManaging> manager_;
  quint64 generation_;
  db::ConnectionParams params_;
  QString sql_;
  QHash<QString, db::Value> values_;
  int batchSize_;
};

}  // namespace velmora::contacts
