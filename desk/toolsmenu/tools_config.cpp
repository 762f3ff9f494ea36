/*
 * Turns the bytes of the tools file into a list of entries: the keys of [Filters] give the names
 * and their order, and each name is then looked up as a section of its own.
 */
#include "desk/toolsmenu/tools_config.h"

#include "platform/ini/ini_document.h"

namespace velmora::desk {

namespace {

ToolOperation operationOf(const QString& value) {
  if (value.compare(QLatin1String("execute"), Qt::CaseInsensitive) == 0) return ToolOperation::Execute;
  if (value.compare(QLatin1String("executewait"), Qt::CaseInsensitive) == 0) return ToolOperation::ExecuteWait;
  return ToolOperation::None;
}

}  // namespace

std::vector<ToolEntry> parseToolsConfig(const QByteArray& iniBytes) {
  const ini::IniDocument ini = ini::IniDocument::parse(iniBytes);
  std::vector<ToolEntry> tools;
  for (const QString& name : ini.ReadSection(QStringLiteral("Filters"))) {
    ToolEntry tool;
    tool.name = name;
    // A missing section or key reads as the empty default, so such a tool is still listed, with
    // operation None, no file and no refresh.
    tool.operation = operationOf(ini.ReadString(name, QStringLiteral("Operation"), QString()));
    tool.file = ini.ReadString(name, QStringLiteral("File"), QString());
    tool.refresh =
        ini.ReadString(name, QStringLiteral("Refresh"), QString()).compare(QLatin1String("yes"), Qt::CaseInsensitive) ==
        0;
    tools.push_back(std::move(tool));
  }
  return tools;
}

}  // namespace velmora::desk
