#include "database/datamodule/std_query.h"

#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

TSYSTEMDATA& connectedSession() {
  TSYSTEMDATA* session = SYSTEMDATA();
  if (!session || !session->IBOTransaction())
    throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank: die Sitzung ist nicht angemeldet."));
  return *session;
}

}  // namespace

StdQuery::StdQuery(QObject* owner) : dataset::Dataset(connectedSession().IBOTransaction(), owner) {}

StdTransQuery::StdTransQuery(QObject* owner) : dataset::Dataset(nullptr, owner) {
  db::TransactionOptions options;
  options.autoCommit = true;
  own_ = std::make_unique<db::Transaction>(connectedSession().IBODatabase, options);
  setTransaction(own_.get());
}

StdTransQuery::~StdTransQuery() {
  Close();
  try {
    if (own_->inTransaction()) own_->commit();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("StdTransQuery.Destroy"));
  }
  setTransaction(nullptr);
}

}  // namespace velmora::database
