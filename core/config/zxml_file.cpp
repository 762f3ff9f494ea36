#include "core/config/zxml_file.h"

#include "core/config/zxml_error.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::core {

QStringList zxmlLinesFromBytes(const QByteArray& bytes) {
  const QString text = text::fromCp1252(bytes);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch != u'\r' && ch != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

QByteArray zxmlBytesFromLines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += text::toCp1252(line);
    bytes += "\r\n";
  }
  return bytes;
}

QStringList readZxmlFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ZxmlError(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(path, file.errorString()));
  }
  return zxmlLinesFromBytes(file.readAll());
}

void writeZxmlFile(const QString& path, const QStringList& lines) {
  QSaveFile file(path);
  const QByteArray bytes = zxmlBytesFromLines(lines);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw ZxmlError(
        QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2").arg(path, file.errorString()));
  }
}

}  // namespace velmora::core
