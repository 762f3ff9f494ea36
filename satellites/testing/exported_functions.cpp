#include "satellites/testing/exported_functions.h"

#include <QProcess>

#include <stdexcept>

namespace velmora::satellites::testing {

QStringList exportedFunctions(const QString& libraryFile) {
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryFile});
  if (!nm.waitForFinished(30000) || nm.exitCode() != 0)
    throw std::runtime_error("nm could not read " + libraryFile.toStdString() + ": " +
                             nm.readAllStandardError().toStdString());
  QStringList functions;
  for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n')) {
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() < 3) continue;
    const QString& type = fields[1];
    if (type == u"T" || type == u"W" || type == u"i") functions << fields[2];
  }
  return functions;
}

}  // namespace velmora::satellites::testing
