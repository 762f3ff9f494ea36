// Any bytes give a list of tools: every tool is a key of [Filters], once;
// every File value gives an argument vector with as many words as its
// command line, whatever the program folder (with its blank) makes of
// "%PATH%".
#include "desk/toolsmenu/tool_command.h"
#include "desk/toolsmenu/tools_config.h"

#include <QProcess>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::desk;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::vector<ToolEntry> tools = parseToolsConfig(input);
  QSet<QString> names;
  const QString folder = QStringLiteral("/opt/Velmora Programm/");
  for (const ToolEntry& tool : tools) {
    check(!tool.name.isEmpty());
    check(!names.contains(tool.name.toLower()));
    names.insert(tool.name.toLower());
    const ToolCommand command = toolCommand(tool.file, folder, QProcessEnvironment());
    const QStringList words = QProcess::splitCommand(tool.file);
    check(command.program.isEmpty() == words.isEmpty());
    if (!words.isEmpty()) check(command.arguments.size() == words.size() - 1);
  }
  return 0;
}
