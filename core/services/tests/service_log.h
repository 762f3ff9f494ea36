#pragma once

#include "core/log/log_file.h"
#include "platform/text/cp1252.h"
#include "testsupport/test_environment.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace velmora::core::testing {

// The console log's lines without their time stamps ("DEBUG: Service DIA").
inline QStringList consoleLogLines() {
  const QString text = text::fromCp1252(velmora::testing::readFile(logFilePath(QStringLiteral("C:\\velmora.log"))));
  QStringList lines;
  for (QString line : text.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("DEBUG: "))) line.truncate(line.lastIndexOf(QLatin1String(" (")));
    lines.append(line);
  }
  return lines;
}

inline void clearConsoleLog() { QFile::remove(logFilePath(QStringLiteral("C:\\velmora.log"))); }

}  // namespace velmora::core::testing
