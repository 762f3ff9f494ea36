#include "scripting/manager/library_splicing.h"

namespace velmora::scripting {

namespace {

// A name may be a full path as picked in the editor, with either separator.
QString fileNamePart(QString name) {
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

void spliceLibraries(QStringList& source,
                     const std::function<std::optional<QStringList>(const QString& name)>& readLibrary) {
  qsizetype directive = 0;
  while (directive < source.size() && !source[directive].contains(QLatin1String("{$LIB"))) ++directive;
  if (directive == source.size()) return;
  QString names = source[directive].mid(5);
  names.remove(QLatin1Char(','));
  names.remove(QLatin1Char('}'));
  qsizetype insertAt = directive + 1;
  for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const std::optional<QStringList> lines = readLibrary(fileNamePart(name));
    if (!lines) continue;
    for (const QString& line : *lines) source.insert(insertAt++, line);
  }
}

}  // namespace velmora::scripting
