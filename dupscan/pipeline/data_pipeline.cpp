#include "dupscan/pipeline/data_pipeline.h"

#include "core/options/option_table.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/transaction.h"

#include <QCursor>
#include <QGuiApplication>

#include <exception>

namespace velmora::dupscan {

namespace {

// The hourglass while the connection opens, when there is a screen.
class BusyCursor {
 public:
  BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyCursor() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool shown_;
};

db::ConnectionParams connectionParams(const QString& databaseName) {
  core::TvelmOptions options;
  core::loadOptionFields(core::languageTable(), options);
  core::loadOptionFields({core::dbaPasswordOption()}, options);
  db::ConnectionParams params;
  params.database = databaseName;
  params.user = QStringLiteral("SYSDBA");
  params.password = options.DBAPassword;
  params.charset = options.StdLangDriver.isEmpty() ? QStringLiteral("ISO8859_1") : options.StdLangDriver;
  params.dialect = 3;
  return params;
}

}  // namespace

TDataPipleline::TDataPipleline() = default;

TDataPipleline::~TDataPipleline() {
  transaction_.reset();
  connection_.release();
}

db::Transaction& TDataPipleline::transaction() {
  if (!transaction_) throw db::DatabaseError(QStringLiteral("TDataPipleline: keine Verbindung"));
  return *transaction_;
}

bool TDataPipleline::Connect() {
  BusyCursor busy;
  Disconnect();
  try {
    db::configureEmbeddedEngine();
    connection_ = db::ConnectionPool::instance().acquire(connectionParams(DatabaseName));
    db::TransactionOptions options;
    options.autoCommit = true;
    transaction_ = std::make_unique<db::Transaction>(*connection_, options);
    return true;
  } catch (const std::exception&) {
    transaction_.reset();
    connection_.release();
    return false;
  }
}

void TDataPipleline::Disconnect() {
  if (DatabaseName.isEmpty()) return;
  transaction_.reset();
  connection_.release();
}

bool TDataPipleline::Connected() const { return connection_ && connection_->connected(); }

}  // namespace velmora::dupscan
