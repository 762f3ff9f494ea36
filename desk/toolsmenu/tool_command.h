#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program a tool's "File" value starts, as an argument vector: the
// value is split into words first (blanks separate, double quotes group,
// as QProcess::splitCommand reads a command line), and only then is each
// word expanded, so that no folder name or variable can add or split words
// and nothing is ever read by a shell:
// - "%PATH%" (any case) becomes the program folder with its trailing "/";
// - "%NAME%" of a variable of the environment becomes its value (others
//   stay as written);
// - in the program word, "\" of a Windows-style path becomes "/".
namespace velmora::desk {

struct ToolCommand {
  QString program;  // empty: nothing to start
  QStringList arguments;
};

ToolCommand toolCommand(const QString& fileValue, const QString& programFolderWithSeparator,
                        const QProcessEnvironment& environment);

}  // namespace velmora::desk
