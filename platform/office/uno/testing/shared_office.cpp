#include "platform/office/uno/testing/shared_office.h"

#include "platform/office/office_error.h"
#include "platform/office/uno/libreoffice.h"
#include "testsupport/test_environment.h"

#include <QDir>

#include <memory>

namespace velmora::office::testing {

namespace {

std::unique_ptr<WordProcessor>& office() {
  static std::unique_ptr<WordProcessor> instance;
  return instance;
}

bool tried = false;
QString reason;

// Ends the shared word processor after the last test, while the test
// program's Qt application still exists.
class QuitOffice : public ::testing::Environment {
 public:
  void TearDown() override { office().reset(); }
};

[[maybe_unused]] ::testing::Environment* const quitOffice = ::testing::AddGlobalTestEnvironment(new QuitOffice);

}  // namespace

WordProcessor* sharedOffice() {
  if (!tried) {
    tried = true;
    try {
      office() = startLibreOffice();
    } catch (const OfficeError& e) {
      reason = QStringLiteral("LibreOffice startet hier nicht: ") + e.message();
    }
  }
  return office().get();
}

QString skipReason() { return reason; }

void OfficeTest::SetUp() {
  office_ = sharedOffice();
  if (!office_) GTEST_SKIP() << reason.toStdString();
}

void OfficeTest::TearDown() {
  if (!office_) return;
  while (office_->documentCount() > 0) office_->document(1)->close(false);
}

QString OfficeTest::scratchFile(const QString& name) { return QDir(velmora::testing::tempDir()).filePath(name); }

}  // namespace velmora::office::testing
