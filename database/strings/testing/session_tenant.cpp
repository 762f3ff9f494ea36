#include "database/strings/testing/session_tenant.h"

namespace velmora::database::testing {

SessionTenant::SessionTenant(const QString& name) : tenant(name), connection(tenant.connect()) {
  db::TransactionOptions options;
  options.autoCommit = true;
  transaction = std::make_unique<db::Transaction>(connection, options);
}

}  // namespace velmora::database::testing
