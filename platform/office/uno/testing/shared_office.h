#pragma once

#include "platform/office/word_processor.h"

#include <gtest/gtest.h>

#include <QString>

// One headless LibreOffice for all tests of a test process, started when the
// first test asks for it and ended when the process's tests are done.
namespace velmora::office::testing {

// The shared word processor, or null when LibreOffice cannot start here
// (skipReason() then says why).
WordProcessor* sharedOffice();
QString skipReason();

// A test over the shared word processor: skipped where LibreOffice cannot
// start; every document still open is closed after the test.
class OfficeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  WordProcessor& office() { return *office_; }
  // A path in the test's scratch folder.
  static QString scratchFile(const QString& name);

 private:
  WordProcessor* office_ = nullptr;
};

}  // namespace velmora::office::testing
