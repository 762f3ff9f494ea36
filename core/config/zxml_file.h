#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files of the tagged configuration format: text in code page 1252, one
// statement a line. Lines end with CR LF, LF or CR when read and with CR LF
// when written (a final line break makes no empty last line).
namespace velmora::core {

QStringList zxmlLinesFromBytes(const QByteArray& bytes);
QByteArray zxmlBytesFromLines(const QStringList& lines);

// The lines of a file; throws ZxmlError when it cannot be read.
QStringList readZxmlFile(const QString& path);

// Writes the lines as the whole new file, atomically: the old file stays as
// it was unless the new one was written completely. Throws ZxmlError.
void writeZxmlFile(const QString& path, const QStringList& lines);

}  // namespace velmora::core
