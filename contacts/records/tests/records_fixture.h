#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace velmora::contacts::testing {

// A fresh tenant with an auto-commit work transaction, as the session has.
class RecordsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    work = std::make_unique<db::Transaction>(connection, options);
  }

  database::testing::TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
};

}  // namespace velmora::contacts::testing
