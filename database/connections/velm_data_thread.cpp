#include "database/connections/velm_data_thread.h"

#include "core/log/velmconsole.h"
#include "database/connections/prepared_tenant.h"
#include "platform/db/transaction.h"

#include <QMetaObject>

#include <exception>

namespace velmora::database {

StdVelmDataBase::StdVelmDataBase() = default;
StdVelmDataBase::~StdVelmDataBase() = default;
StdVelmDataBase::StdVelmDataBase(StdVelmDataBase&&) noexcept = default;
StdVelmDataBase& StdVelmDataBase::operator=(StdVelmDataBase&&) noexcept = default;

StdVelmDataThread::StdVelmDataThread(QObject* parent, db::ConnectionPool& pool) : QThread(parent), pool_(pool) {}

StdVelmDataThread::~StdVelmDataThread() {
  Terminate();
  wait();
}

void StdVelmDataThread::Terminate() {
  terminated_ = true;
  requestInterruption();
}

bool StdVelmDataThread::Terminated() const { return terminated_ || isInterruptionRequested(); }

void StdVelmDataThread::runOnMainThread(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void StdVelmDataThread::run() {
  if (Terminated()) return;
  StdVelmDataBase data;
  try {
    data.Database = pool_.acquire(preparedTenant());
    if (Terminated()) return;
    db::TransactionOptions options;
    options.autoCommit = true;
    data.Transaction = std::make_unique<db::Transaction>(*data.Database, options);
    Execute(data);
    // The transaction ends before the lease gives the connection back.
    data.Transaction.reset();
    data.Database.release();
  } catch (const std::exception& e) {
    data.Transaction.reset();
    data.Database.release();
    core::ConsoleLogException(e, QStringLiteral("StdVelmDataThread.Execute"));
    runOnMainThread([this, message = QString::fromUtf8(e.what())] { Q_EMIT Failed(message); });
  }
}

}  // namespace velmora::database
