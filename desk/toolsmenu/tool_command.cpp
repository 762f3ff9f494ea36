/*
 * Builds an argument vector from one configured string: toolCommand cuts it into words, then
 * passes each finished word through expanded, which fills in the %NAME% parts from the folder and
 * environment handed in.
 */
#include "desk/toolsmenu/tool_command.h"

#include <QProcess>
#include <QRegularExpression>

namespace velmora::desk {

namespace {

QString expanded(const QString& word, const QString& programFolder, const QProcessEnvironment& environment) {
  static const QRegularExpression variable(QStringLiteral("%([A-Za-z_][A-Za-z0-9_]*)%"));
  QString result;
  qsizetype done = 0;
  for (auto match = variable.globalMatch(word); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    result += word.mid(done, found.capturedStart() - done);
    const QString name = found.captured(1);
    if (name.compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0)
      result += programFolder;
    else if (environment.contains(name))
      result += environment.value(name);
    else
      result += found.captured();
    // Scanning goes on behind the match in the original word, so an inserted value that itself
    // contains %NAME% is not expanded again.
    done = found.capturedEnd();
  }
  return result + word.mid(done);
}

}  // namespace

ToolCommand toolCommand(const QString& fileValue, const QString& programFolderWithSeparator,
                        const QProcessEnvironment& environment) {
  QStringList words = QProcess::splitCommand(fileValue);
  if (words.isEmpty()) return {};
  ToolCommand command;
  // The backslashes are turned before the expansion, so those inside a variable's value stay. With
  // the folder "/opt/app/", "%PATH%bin\tool" becomes "/opt/app/bin/tool".
  command.program = expanded(words.takeFirst().replace(u'\\', u'/'), programFolderWithSeparator, environment);
  for (const QString& word : words) command.arguments << expanded(word, programFolderWithSeparator, environment);
  return command;
}

}  // namespace velmora::desk
