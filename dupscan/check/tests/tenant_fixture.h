#pragma once

#include "database/tenantcreate/testing/temp_tenant.h"
#include "dupscan/core/dub_fields.h"
#include "dupscan/pipeline/data_cursor.h"
#include "dupscan/pipeline/data_pipeline.h"

#include <QByteArray>

#include <gtest/gtest.h>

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

  std::unique_ptr<database::testing::TempTenant> tenant;
  TDataPipleline pipeline;
  TDataCursor cursor;
};

TDubFields address(const char* firma, const char* firma2, const char* street, const char* plz, const char* ort);

}  // namespace velmora::dupscan::testing
