#include "core/services/std_sys_service_file.h"

#include "core/log/velmconsole.h"
#include "core/services/service_file_error.h"
#include "platform/ui/translate.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::core {

namespace {

constexpr qint64 kReadBlockSize = 2096;

QString fileErrorText(const char* what, const QString& fileName, const QString& reason) {
  return ui::translate(what).arg(fileName, reason);
}

}  // namespace

bool StdSysServiceFile::ReadFromFile() {
  try {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
      throw ServiceFileError(
          fileErrorText("Die Datei „%1“ kann nicht gelesen werden: %2", FileName, file.errorString()));
    Text.clear();
    while (!file.atEnd()) {
      const QByteArray block = file.read(kReadBlockSize);
      if (block.isEmpty() && file.error() != QFileDevice::NoError)
        throw ServiceFileError(
            fileErrorText("Die Datei „%1“ kann nicht gelesen werden: %2", FileName, file.errorString()));
      Text.append(block);
    }
    return true;
  } catch (const std::exception& e) {
    ConsoleLogException(e, QStringLiteral("StdSysServiceFile.ReadFromFile"));
    return false;
  }
}

void StdSysServiceFile::writeFile(const char* lineEnd) {
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly))
    throw ServiceFileError(
        fileErrorText("Die Datei „%1“ kann nicht geschrieben werden: %2", FileName, file.errorString()));
  file.write(Text);
  if (lineEnd) file.write(lineEnd);
  if (!file.commit())
    throw ServiceFileError(
        fileErrorText("Die Datei „%1“ kann nicht geschrieben werden: %2", FileName, file.errorString()));
}

void StdSysServiceFile::WriteTOFile() { writeFile("\r\n"); }

void StdSysServiceFile::WriteBytesToFile() { writeFile(nullptr); }

}  // namespace velmora::core
