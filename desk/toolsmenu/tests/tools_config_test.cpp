// The tools file as the menu reads it, including damaged files, and the
// argument vector a tool's File value becomes.

#include "desk/toolsmenu/tools_config.h"

#include "desk/toolsmenu/tool_command.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

// Writes each tool as name|operation|file|R or -, joined by semicolons, so one string compares the
// whole list and its order. No tools give an empty string.
QString describe(const std::vector<ToolEntry>& tools) {
  QStringList lines;
  for (const ToolEntry& t : tools) {
    const char* operation = t.operation == ToolOperation::Execute       ? "execute"
                            : t.operation == ToolOperation::ExecuteWait ? "wait"
                                                                        : "none";
    lines << t.name + u'|' + QLatin1String(operation) + u'|' + t.file + u'|' + (t.refresh ? u'R' : u'-');
  }
  return lines.join(u';');
}

// A key of [Filters] makes a tool whatever its value, even without a section of its own; it then
// has no operation and no file. Names are matched in any case, so T and t are one tool under the
// first spelling. YES sets the refresh flag, 1 does not. Byte 0x80 is read as the euro sign, as in
// code page 1252.
TEST(ToolsConfig, TheMenuHasOneToolPerFiltersKeyInFileOrder) {
  const struct {
    const char* name;
    const char* ini;
    const char* tools;
  } cases[] = {
      {"two tools",
       "[Filters]\r\nCSV=1\r\nExcel=\r\n[CSV]\r\nOperation=Execute\r\nFile=%PATH%csv\r\nRefresh=YES\r\n"
       "[Excel]\r\nOperation=executeWAIT\r\nFile=xl -a\r\n",
       "CSV|execute|%PATH%csv|R;Excel|wait|xl -a|-"},
      {"file order, not alphabetical", "[Filters]\nZeta=\nAlpha=\n", "Zeta|none||-;Alpha|none||-"},
      {"no [Filters]", "[CSV]\nOperation=execute\nFile=csv\n", ""},
      {"empty [Filters]", "[Filters]\n; nothing here\n", ""},
      {"empty file", "", ""},
      {"section without the tool's keys", "[Filters]\nCSV=1\n", "CSV|none||-"},
      {"other operation and refresh values", "[Filters]\nT=\n[T]\nOperation=run\nRefresh=1\nFile=t\n", "T|none|t|-"},
      {"section names any case", "[filters]\nT=\n[t]\nOPERATION=execute\nfile=t\n", "T|execute|t|-"},
      {"a doubled key once", "[Filters]\nT=\nt=\n[T]\nFile=t\n", "T|none|t|-"},
      {"an unclosed header is no section", "[Filters\nT=\n", ""},
      {"lines without = are no tools", "[Filters]\ngarbage line\n=value\nT=\n", "T|none||-"},
      {"binary bytes", "\xff\xfe\x01\n[Filters]\n\x80=1\n", "\xe2\x82\xac|none||-"},
  };
  // QByteArray takes the text up to its first zero byte, so a row cannot hold one.
  for (const auto& c : cases)
    EXPECT_EQ(describe(parseToolsConfig(QByteArray(c.ini))), QString::fromUtf8(c.tools)) << c.name;
}

// The line is divided by its own blanks and quotes only: a blank that comes in with %PATH% or
// %HOME% does not split a word. In the program's path backslashes become slashes, in arguments
// they stay. Shell signs have no effect, so the semicolon remains part of the program name
// "tool;".
TEST(ToolCommand, AFileValueBecomesAnArgumentVectorNeverAShellLine) {
  QProcessEnvironment environment;
  // The value holds a blank on purpose. HOME is the only variable set, so %NOSUCH% is unknown on
  // every machine.
  environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/eva muster"));
  // Ends in a slash because the File values write the name directly after %PATH%.
  const QString folder = QStringLiteral("/opt/Velmora Programm/");
  const struct {
    const char* name;
    const char* file;
    const char* program;
    // Kept as a list, not one joined string, so that a wrongly split word shows.
    QStringList arguments;
  } cases[] = {
      {"program folder", "%PATH%Imports\\csvimport", "/opt/Velmora Programm/Imports/csvimport", {}},
      {"lower-case %path%", "%path%tool", "/opt/Velmora Programm/tool", {}},
      {"quoted arguments",
       "%PATH%tool -f \"Liste 1.csv\" --fast",
       "/opt/Velmora Programm/tool",
       {QStringLiteral("-f"), QStringLiteral("Liste 1.csv"), QStringLiteral("--fast")}},
      {"a variable stays one word", "tool %HOME%/in.csv", "tool", {QStringLiteral("/home/eva muster/in.csv")}},
      {"an unknown variable stays as written", "tool %NOSUCH%", "tool", {QStringLiteral("%NOSUCH%")}},
      {"shell syntax is plain text",
       "tool; rm -rf / && echo $HOME | cat `id`",
       "tool;",
       {QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("/"), QStringLiteral("&&"), QStringLiteral("echo"),
        QStringLiteral("$HOME"), QStringLiteral("|"), QStringLiteral("cat"), QStringLiteral("`id`")}},
      {"backslashes of arguments stay", "tool C:\\daten", "tool", {QStringLiteral("C:\\daten")}},
      {"empty", "   ", "", {}},
  };
  for (const auto& c : cases) {
    const ToolCommand command = toolCommand(QString::fromUtf8(c.file), folder, environment);
    EXPECT_EQ(command.program, QString::fromUtf8(c.program)) << c.name;
    EXPECT_EQ(command.arguments, c.arguments) << c.name;
  }
}

}  // namespace
}  // namespace velmora::desk
