#include "platform/office/uno/testing/shared_office.h"

#include <QDir>
#include <memory>

#include "platform/office/office_error.h"
#include "platform/office/uno/libreoffice.h"
#include "testsupport/test_environment.h"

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

// The UNO runtime keeps the type descriptions it builds for the bridge to
// the program (and their names) for the life of the process, in cycles it
// never frees, and the generated headers make each type's description once
// and never free it; LeakSanitizer builds of the tests would report them at
// exit. Only allocations inside those two libraries and the generated type
// getters are suppressed. Weak, so that
// a test program that also links another library's suppressions builds (and
// then names the leaks it does not know).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libuno_cppu.so\nleak:libuno_sal.so\nleak:cppu_detail_getUnoType\n";
}
