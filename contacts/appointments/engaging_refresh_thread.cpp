/*
 * Reads one statement on the worker thread and passes the rows to the manager in portions of 64.
 * run() collects a portion, and publish() moves it into the shared buffer and queues a takeRows()
 * call unless one is already pending. The takeQueued flag, guarded by the buffer's mutex, passes
 * the duty of queuing between the two threads.
 */
#include "contacts/appointments/engaging_refresh_thread.h"

#include "contacts/appointments/engaging_managing.h"
#include "contacts/appointments/engaging_rows.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <exception>
#include <utility>

namespace velmora::contacts {

namespace {
// Rows read between two hand-overs to the buffer.
constexpr int kPublishRows = 64;
}  // namespace

TEngagingRefreshThread::TEngagingRefreshThread(TEngagingManaging& manager, quint64 generation,
                                               db::ConnectionParams params, QString sql,
                                               QHash<QString, db::Value> values)
    : manager_(&manager),
      generation_(generation),
      params_(std::move(params)),
      sql_(std::move(sql)),
      values_(std::move(values)) {}

void TEngagingRefreshThread::publish(std::vector<TEngaging>& rows, bool ended, const QString& error) {
  {
    QMutexLocker lock(&buffer_->mutex);
    for (TEngaging& row : rows) buffer_->rows.push_back(std::move(row));
    buffer_->ended = ended;
    buffer_->error = error;
    // The pending call will find these rows too, along with the end mark and the error, so a
    // second one is not needed.
    if (buffer_->takeQueued) {
      rows.clear();
      return;
    }
    buffer_->takeQueued = true;
  }
  rows.clear();
  // The manager's destructor waits for this thread, so the pointer still holds here; the lambda
  // checks it again when it runs later.
  QMetaObject::invokeMethod(
      manager_.data(),
      [manager = manager_, generation = generation_, buffer = buffer_] {
        if (manager) manager->takeRows(generation, buffer);
      },
      Qt::QueuedConnection);
}

void TEngagingRefreshThread::run() {
  std::vector<TEngaging> rows;
  rows.reserve(kPublishRows);
  QString error;
  try {
    db::PooledConnection connection = db::ConnectionPool::instance().acquire(params_);
    db::TransactionOptions options;
    options.readOnly = true;
    db::Transaction transaction(*connection, options);
    db::Statement statement(transaction, sql_);
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) statement.setParam(it.key(), it.value());
    db::Cursor cursor = statement.openCursor();
    // An interruption leaves the loop like the end of the data, so a stopped fill reports no
    // error.
    while (!isInterruptionRequested() && cursor.fetch()) {
      rows.push_back(detail::readEngaging(cursor));
      if (static_cast<int>(rows.size()) == kPublishRows) publish(rows, false, QString());
    }
    transaction.commit();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    // An empty text means success to fillDone(), so a failure must carry some words.
    if (error.isEmpty()) error = QStringLiteral("unknown error");
  }
  // Sent even without rows left, since the end mark is what leads to fillDone().
  publish(rows, true, error);
}

}  // namespace velmora::contacts
