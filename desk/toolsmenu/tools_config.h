#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The tools file "Imports/config.ini": which programs the menu "Importieren"
// offers and how each is run. Pure: bytes in, entries out; whatever the bytes
// hold, the result is a list (possibly empty), never an error.
//
//   [Filters]            every key is one tool, in file order; values unread
//   [<tool>]             the section named by the key
//   Operation=execute    start the file and go on; "executewait": hide the
//                        main window until it ended; any case; anything
//                        else starts nothing
//   File=%PATH%tool -x   the program and its arguments (tool_command.h)
//   Refresh=yes          read the session again afterwards (any case)
namespace velmora::desk {

enum class ToolOperation { None, Execute, ExecuteWait };

struct ToolEntry {
  QString name;  // the key in [Filters], the menu caption and the section
  ToolOperation operation = ToolOperation::None;
  QString file;
  bool refresh = false;

  friend bool operator==(const ToolEntry&, const ToolEntry&) = default;
};

std::vector<ToolEntry> parseToolsConfig(const QByteArray& iniBytes);

}  // namespace velmora::desk
