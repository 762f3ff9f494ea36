#include "contacts/appointments/engaging_refresh_thread.h"

#include "contacts/appointments/engaging_managing.h"
#include "contacts/appointments/engaging_rows.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QMetaObject>

#include <exception>
#include <utility>

namespace velmora::contacts {

TEngagingRefreshThread::TEngagingRefreshThread(TEngagingManaging& manager, quint64 generation,
                                               db::ConnectionParams params, QString sql,
                                               QHash<QString, db::Value> values, int batchSize)
    : manager_(&manager),
      generation_(generation),
      params_(std::move(params)),
      sql_(std::move(sql)),
      values_(std::move(values)),
      batchSize_(batchSize) {}

void TEngagingRefreshThread::hand(std::vector<TEngaging>&& rows) {
  QMetaObject::invokeMethod(
      manager_.data(),
      [manager = manager_, generation = generation_, rows = std::move(rows)]() mutable {
        if (manager) manager->addBatch(generation, std::move(rows));
      },
      Qt::QueuedConnection);
}

void TEngagingRefreshThread::run() {
  QString error;
  try {
    db::PooledConnection connection = db::ConnectionPool::instance().acquire(params_);
    db::TransactionOptions options;
    options.readOnly = true;
    db::Transaction transaction(*connection, options);
    db::Statement statement(transaction, sql_);
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) statement.setParam(it.key(), it.value());
    db::Cursor cursor = statement.openCursor();
    std::vector<TEngaging> batch;
    batch.reserve(batchSize_);
    while (!isInterruptionRequested() && cursor.fetch()) {
      batch.push_back(detail::readEngaging(cursor));
      if (static_cast<int>(batch.size()) < batchSize_) continue;
      hand(std::move(batch));
      batch = {};
      batch.reserve(batchSize_);
    }
    if (!batch.empty()) hand(std::move(batch));
    transaction.commit();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    if (error.isEmpty()) error = QStringLiteral("unknown error");
  }
  QMetaObject::invokeMethod(
      manager_.data(),
      [manager = manager_, generation = generation_, error] {
        if (manager) manager->fillDone(generation, error);
      },
      Qt::QueuedConnection);
}

}  // namespace velmora::contacts
