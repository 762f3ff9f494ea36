#pragma once

#include "core/log/log_file.h"
#include "platform/text/cp1252.h"
#include "scripting/engine/vmcompiler.h"
#include "scripting/manager/velm_scripts.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::scripting::testing {

// A script manager over Scripts and System folders of its own, with the
// engine module and a script mode the test sets; WriteLn of the engine's
// Pascal scripter is collected in output.
class ManagerFixture : public ::testing::Test {
 public:
  static void write(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text::toCp1252(text));
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    scripts.ScriptFolder = folder.path() + QStringLiteral("/Scripts/");
    scripts.SystemFolder = folder.path() + QStringLiteral("/System/");
    QDir().mkpath(scripts.ScriptFolder);
    QDir().mkpath(scripts.SystemFolder);
    scripts.setScriptModeQuery([this] { return mode; });
    engine.PascalScript()->setOutputHandler([this](const QString& text) { output += text; });
    engine.BasicScripter()->setOutputHandler([this](const QString& text) { output += text; });
  }

  void writePackage(const QString& object, const QString& text) const {
    write(scripts.ScriptFolder + object + QStringLiteral(".vmf"), text);
  }
  void writeEventList(const QString& object, const QStringList& sections) const {
    write(scripts.SystemFolder + object + QStringLiteral(".vmf.evt"), sections.join(QStringLiteral("\r\n")));
  }
  void writeLibrary(const QString& name, const QString& text) const {
    write(scripts.SystemFolder + name + QStringLiteral(".vml"), text);
  }

  static QString programLog() {
    return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\velmora.log"))));
  }

  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/scripts-XXXXXX")};
  Tvmcompiler engine;
  TvelmScripts scripts;
  int mode = 2;
  QString output;
};

}  // namespace velmora::scripting::testing
