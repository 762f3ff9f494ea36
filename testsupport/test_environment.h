#pragma once

#include <QString>

// Folders every test process gets for itself. They are created fresh by the
// test main() and removed when the process ends, so nothing a test does can
// reach the user's home folder or another test.
namespace velmora::testing {

QString homeDir();      // VELMORA_HOME: the program folder
QString rootDir();      // VELMORA_ROOT: where the drive-root files (logs) go
QString registryDir();  // VELMORA_REGISTRY_DIR: the registry hive files
QString tempDir();      // a scratch folder of the test process

QString sourceDir();  // the source tree (for runtime/ and test data)
QString binDir();     // build/bin: the built programs and runtime files

// Reads a whole file as bytes; empty when it does not exist.
QByteArray readFile(const QString& path);

}  // namespace velmora::testing
