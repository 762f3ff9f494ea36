#pragma once

#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <memory>

// A fresh test tenant with a connection and an auto-commit read-committed
// transaction, as the session binds its master-data components.
namespace velmora::database::testing {

struct SessionTenant {
  explicit SessionTenant(const QString& name);

  TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> transaction;
};

}  // namespace velmora::database::testing
