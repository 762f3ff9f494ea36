/*
 * Holds one snapshot transaction and one query over the STRINGS rows with id 9 and object 58. Both
 * constructors end in setUp, which leaves the query closed for the caller to open. Later writes go
 * through the query and finish in commitAndReopen or rollbackAndReopen, which share reopenAt.
 */
#include "satellites/InternationalFormat4/data_addrint4.h"

#include "platform/dataset/dataset.h"
#include "platform/db/transaction.h"

namespace velmora::intaddrfmt {

TDATA_AddrInt4::TDATA_AddrInt4(const db::ConnectionParams& params)
    : owned_(std::make_unique<db::Connection>(params)), connection_(owned_.get()) {
  owned_->connect();
  setUp();
}

TDATA_AddrInt4::TDATA_AddrInt4(db::Connection& connection) : connection_(&connection) { setUp(); }

TDATA_AddrInt4::~TDATA_AddrInt4() {
  // The query and the transaction go before the connection they live on.
  query_.reset();
  transaction_.reset();
}

void TDATA_AddrInt4::setUp() {
  db::TransactionOptions options;
  options.isolation = db::Isolation::Snapshot;
  transaction_ = std::make_unique<db::Transaction>(*connection_, options);
  query_ = std::make_unique<dataset::Dataset>(transaction_.get());
  query_->setSql(
      QStringLiteral("select id,object, STR_ID,STR1,STR2,STRDATA from STRINGS where id=9 and object=58 order by STR1"));
  query_->setUpdateTable(QStringLiteral("STRINGS"));
  query_->setKeyFields({QStringLiteral("STR_ID")});
  // saveRow never sets STR_ID itself; it reads the key back after Post to find the new row again.
  query_->setGeneratorLink(QStringLiteral("STR_ID"), QStringLiteral("STR_GEN"));
}

// A null key skips the search. A key that is not found goes unreported, so restoreEditing repeats
// the LocateByKey to learn the outcome.
void TDATA_AddrInt4::reopenAt(const db::Value& strId) {
  query_->Close();
  query_->Open();
  if (!strId.isNull()) query_->LocateByKey({strId});
}

void TDATA_AddrInt4::commitAndReopen(const db::Value& strId) {
  transaction_->commit();
  reopenAt(strId);
}

void TDATA_AddrInt4::rollbackAndReopen(const db::Value& strId) {
  transaction_->rollback();
  reopenAt(strId);
}

}  // namespace velmora::intaddrfmt
