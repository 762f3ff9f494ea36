// main() of every GoogleTest program: fresh folders for the program folder,
// the drive root and the registry, and an offscreen Qt application, so that
// widget code and message boxes can run without a screen.
#include <gtest/gtest.h>

#include <QApplication>

#include "testsupport/process_folders.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const velmora::testing::ProcessFolders folders;
  if (!folders.isValid()) return 2;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
