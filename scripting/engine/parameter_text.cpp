#include "scripting/engine/parameter_text.h"

#include <QStringList>

namespace velmora::scripting {

namespace {

QString afterFirstEquals(const QString& piece) { return piece.mid(piece.indexOf(QLatin1Char('=')) + 1); }

QString withSeparator(QString path) {
  if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

ScriptParameters parseParameterText(const QString& text, const QString& programFolder) {
  ScriptParameters result;
  result.searchPath = programFolder;
  QString lines = text;
  lines.replace(QLatin1Char(' '), QLatin1Char('\n'));
  lines.remove(QLatin1Char('\r'));
  for (const QString& piece : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString lower = piece.toLower();
    if (lower.contains(QLatin1String("searchpath="))) result.searchPath = afterFirstEquals(piece);
    // The value as written: only "basic" in small letters switches.
    if (lower.contains(QLatin1String("language="))) result.basic = afterFirstEquals(piece) == QLatin1String("basic");
    if (lower.contains(QLatin1String("script="))) result.scriptName = afterFirstEquals(piece);
    if (lower.contains(QLatin1String("debug"))) result.debug = true;
  }
  result.searchPath = withSeparator(result.searchPath);
  return result;
}

}  // namespace velmora::scripting
