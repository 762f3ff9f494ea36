#pragma once

#include "core/log/command_line.h"
#include "core/log/log_file.h"
#include "core/startup/application_tag.h"
#include "core/startup/second_instance.h"
#include "core/startup/server_check.h"
#include "core/startup/start_addon.h"
#include "core/startup/translation.h"
#include "platform/registry/registry.h"
#include "platform/text/cp1252.h"
#include "platform/ui/termination.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// A fresh start for each test: tag 0, nothing terminated, one process of
// the program, an installed embedded engine, and a configuration file in
// German. Tests change what their case needs.
namespace velmora::core::testing {

inline QString homePath(const QString& relative) { return QDir(velmora::testing::homeDir()).filePath(relative); }

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// A shell script that the start-up may start; it leaves a marker file.
inline QString writeMarkerScript(const QString& path, const QString& marker) {
  writeFile(path, "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  return path;
}

inline void writeConfiguration(const QByteArray& language) {
  writeFile(homePath("System/configure.zxml"), "<CFG:GUI>\r\nlanguage := '" + language + "';\r\n</CFG>\r\n");
}

inline void setString(registry::Hive hive, const QString& key, const QString& name, const QString& value) {
  registry::Registry reg(hive);
  ASSERT_TRUE(reg.OpenKey(key, true));
  reg.WriteString(name, value);
}

inline void setInteger(registry::Hive hive, const QString& key, const QString& name, int value) {
  registry::Registry reg(hive);
  ASSERT_TRUE(reg.OpenKey(key, true));
  reg.WriteInteger(name, value);
}

inline QByteArray logBytes(const char* windowsName) {
  return velmora::testing::readFile(logFilePath(QString::fromLatin1(windowsName)));
}

// The lines of a log file without their time stamps.
inline QStringList logLines(const char* windowsName) {
  QStringList lines;
  for (QString line : text::fromCp1252(logBytes(windowsName)).split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype stamp = line.lastIndexOf(QLatin1String(" ("));
    if (stamp >= 0 && line.endsWith(u')')) line.truncate(stamp);
    lines.append(line);
  }
  return lines;
}

// The start-up steps of the program log (console lines left out).
inline QStringList startupSteps() {
  QStringList steps;
  for (const QString& line : logLines("C:\\velmora.log"))
    if (!line.startsWith(QLatin1String("DEBUG: ")) && !line.startsWith(QLatin1String("logged at "))) steps.append(line);
  return steps;
}

// The console lines of kind 1, without their "logged at ..." head.
inline QStringList consoleMessages() {
  QStringList messages;
  const QString head = QStringLiteral(" with message: ");
  for (const QString& line : text::fromCp1252(logBytes("C:\\velmora.log")).split(u'\n', Qt::SkipEmptyParts))
    if (line.startsWith(QLatin1String("logged at "))) messages.append(line.mid(line.indexOf(head) + head.size()));
  return messages;
}

inline QString fakePluginFolder(bool withEngine) {
  const QString folder = QDir(velmora::testing::tempDir()).filePath(withEngine ? "plugins-engine" : "plugins-none");
  QDir().mkpath(folder);
  if (withEngine) writeFile(QDir(folder).filePath("libEngine12.so"), "");
  return folder;
}

// A probe that finds no closed port: nothing listens on port 1.
inline DatabaseServerProbe probeWithEngine(bool installed) {
  DatabaseServerProbe probe;
  probe.pluginFolders = {fakePluginFolder(installed)};
  probe.port = 1;
  probe.connectTimeoutMs = 200;
  return probe;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    applicationTag().resetForTesting();
    ui::resetTerminationForTesting();
    // Each test starts from empty folders, also when several run in one process.
    for (const QString& folder : {velmora::testing::homeDir(), velmora::testing::rootDir(),
                                  velmora::testing::registryDir(), velmora::testing::tempDir()}) {
      QDir(folder).removeRecursively();
      QDir().mkpath(folder);
    }
    qputenv("XDG_DATA_HOME", QDir(velmora::testing::tempDir()).filePath("data").toLocal8Bit());
    setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    setProcessCounterForTesting([this](const QString& name) {
      countedNames.append(name);
      return runningProcesses;
    });
    setDatabaseServerProbe(probeWithEngine(true));
    Translation::setCurrentLanguage(QStringLiteral("de"));
    writeConfiguration("de");
  }

  void TearDown() override {
    setCommandLineForTesting({});
    setProcessCounterForTesting({});
    setDatabaseServerProbe(defaultDatabaseServerProbe());
    setStartObjectRunner({});
    applicationTag().resetForTesting();
    ui::resetTerminationForTesting();
  }

  int runningProcesses = 1;
  QStringList countedNames;
};

}  // namespace velmora::core::testing
