#pragma once

#include "desk/toolsmenu/tool_command.h"
#include "desk/toolsmenu/tools_config.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

// The tools manager: the entries of the tools file as items of the main
// window's menu "Importieren", and running the program of the item chosen.
// Programs start with an argument vector (tool_command.h), never through a
// shell; a tool without a known operation or a program starts nothing.
namespace velmora::desk {

class TToolsManager : public QObject {
  Q_OBJECT

 public:
  explicit TToolsManager(QObject* parent = nullptr);

  // Always true, as the service of the key "TOOLMNG".
  bool GetIsEnabled() const { return true; }

  // One item per tool of IniFile (caption the tool's name, image 60) at the
  // end of Menu; the menu's own action is visible only while the menu has
  // entries. Returns the number of tool items added.
  int FillToolsMenu(const QString& IniFile, QMenu* Menu);

  // The click of a tool item: reads the tools file again and runs the
  // tool named by the item.
  void RunTool(QObject* Sender);
  // The tool of that name in the tools file (the one the menu was filled
  // from, else the program's): run, and true; false when there is none.
  // Script commands added to a menu run their tools so.
  bool RunToolNamed(const QString& name);
  // The same for a tool already read.
  void runTool(const ToolEntry& tool);

  // The window hidden while an "executewait" tool runs.
  QPointer<QWidget> mainWindow;
  // How programs run: start and go on (true when started), and start and
  // wait for the end (false when it could not start). QProcess by default.
  std::function<bool(const ToolCommand&)> startDetached;
  std::function<bool(const ToolCommand&)> runAndWait;
  // "Refresh=yes": the session read again (ConnectDatabase by default).
  std::function<void()> refreshSession;

 private:
  QString iniFile_;
};

}  // namespace velmora::desk
