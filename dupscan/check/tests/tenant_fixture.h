#pragma once

#include "database/tenantcreate/testing/temp_tenant.h"
#include "dupscan/core/dub_fields.h"
#include "dupscan/pipeline/data_cursor.h"
#include "dupscan/pipeline/data_pipeline.h"
#include "dupscan/testing/make_address.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <vector>

// A fresh tenant with addresses, and an open pipeline and cursor on it.
namespace velmora::dupscan::testing {

class TenantFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void insert(const std::vector<TDubFields>& addresses);
  // The rows of a SELECT of the five columns, as cp1252 texts.
  std::vector<TDubFields> rowsOf(const QByteArray& sql);
  // Every row the check's candidate statement gives for the new address, as
  // the check reads it: with a threshold below any score and no stored
  // decision, all rows are collected.
  std::vector<TDubFields> candidateRows(const TDubFields& newAddress);

  std::unique_ptr<database::testing::TempTenant> tenant;
  TDataPipleline pipeline;
  TDataCursor cursor;
};

}  // namespace velmora::dupscan::testing
