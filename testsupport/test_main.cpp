// main() of every GoogleTest program: fresh folders for the program folder,
// the drive root and the registry, and an offscreen Qt application, so that
// widget code and message boxes can run without a screen.
#include "testsupport/process_folders.h"

#include <gtest/gtest.h>

#include <QApplication>

// The sanitizer build: the __tls_get_addr interceptor of GCC 12's sanitizer
// runtime takes a dynamic TLS block that happens to lie 16 bytes past a page
// boundary for the header of an old glibc and hands the leak checker a bogus
// range, whose scan then crashes the checker at exit (the test itself has
// passed). Whether it hits depends on the heap layout alone, so it is kept
// off; other builds never call this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const velmora::testing::ProcessFolders folders;
  if (!folders.isValid()) return 2;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
