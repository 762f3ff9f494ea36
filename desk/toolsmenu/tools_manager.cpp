/*
 * Fills a menu from the tools file and runs the tool whose item is clicked. A click goes through
 * RunTool, which takes the name stored on the action, to RunToolNamed, which looks it up in the
 * freshly read file, and on to runTool, which builds the command and starts it by the tool's
 * operation. Starting, waiting and refreshing go through replaceable functions preset in the
 * constructor. FillToolsMenu remembers the path that later lookups use.
 */
#include "desk/toolsmenu/tools_manager.h"

#include "core/controls/icon_holder.h"
#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "desk/toolsmenu/trusted_files.h"
#include "platform/os/folders.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QWidget>

namespace velmora::desk {

namespace {

constexpr int kToolImage = 60;
const char* const kToolProperty = "velmoraToolName";

std::vector<ToolEntry> readTools(const QString& iniFile) {
  QFile file(iniFile);
  // A file that cannot be opened counts as one without tools, so callers need no error path.
  if (iniFile.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
  return parseToolsConfig(file.readAll());
}

bool startProgram(const ToolCommand& command) { return QProcess::startDetached(command.program, command.arguments); }

// Waits in an event loop of its own, so that the program's other windows
// keep painting while the main window is hidden.
bool runProgram(const ToolCommand& command) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // A program that fails to start never emits finished, so without this second connection the loop
  // would not end.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) loop.quit();
  });
  process.start(command.program, command.arguments);
  // A start that fails at once has signalled before the loop runs, and quit has no effect on a
  // loop not yet running; entering it now would wait forever.
  if (process.state() == QProcess::NotRunning) return false;
  loop.exec();
  return process.error() != QProcess::FailedToStart;
}

void refreshTheSession() {
  if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->ConnectDatabase(nullptr, nullptr);
}

}  // namespace

TToolsManager::TToolsManager(QObject* parent)
    : QObject(parent), startDetached(startProgram), runAndWait(runProgram), refreshSession(refreshTheSession) {
  setObjectName(QStringLiteral("ToolsManager"));
}

int TToolsManager::FillToolsMenu(const QString& IniFile, QMenu* Menu) {
  if (Menu == nullptr) return 0;
  iniFile_ = IniFile;
  int added = 0;
  for (const ToolEntry& tool : readTools(IniFile)) {
    QString caption = tool.name;
    // Qt reads a single & in a menu text as the mark of a shortcut letter, so "A & B" is written
    // "A && B". The unchanged name goes into the property, because that is what the lookup
    // compares.
    auto* item = Menu->addAction(caption.replace(u'&', QStringLiteral("&&")));
    item->setProperty(kToolProperty, tool.name);
    if (core::TIconHolder* icons = core::IconHolder(); icons && icons->MenuPics_Main.size() > kToolImage)
      item->setIcon(icons->MenuPics_Main.at(kToolImage));
    connect(item, &QAction::triggered, this, [this, item] { RunTool(item); });
    ++added;
  }
  Menu->menuAction()->setVisible(!Menu->actions().isEmpty());
  return added;
}

void TToolsManager::RunTool(QObject* Sender) {
  auto* item = qobject_cast<QAction*>(Sender);
  if (item == nullptr) return;
  RunToolNamed(item->property(kToolProperty).toString());
}

bool TToolsManager::RunToolNamed(const QString& name) {
  for (const ToolEntry& tool : readTools(iniFile_.isEmpty() ? toolsConfigFile() : iniFile_)) {
    if (tool.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    runTool(tool);
    return true;
  }
  core::ConsoleLog(QStringLiteral("ToolsManager: ") + name, 1);
  return false;
}

void TToolsManager::runTool(const ToolEntry& tool) {
  core::ConsoleLog(QStringLiteral("ToolsManager: ") + tool.name, 1);
  const ToolCommand command =
      toolCommand(tool.file, os::programFolderWithSeparator(), QProcessEnvironment::systemEnvironment());
  core::ConsoleLog(QStringLiteral("ToolsManager: ") + QStringList(command.program).join(u' ') +
                       (command.arguments.isEmpty() ? QString() : u' ' + command.arguments.join(u' ')),
                   1);
  if (!command.program.isEmpty()) {
    if (tool.operation == ToolOperation::Execute) {
      if (startDetached && !startDetached(command))
        core::ConsoleLog(QStringLiteral("ToolsManager: cannot start ") + command.program, 1);
    } else if (tool.operation == ToolOperation::ExecuteWait) {
      // The window can be deleted while the waiting loop handles events; the QPointer is then null
      // and show is skipped.
      QPointer<QWidget> window = mainWindow;
      if (window) window->hide();
      const bool ran = runAndWait && runAndWait(command);
      if (window) window->show();
      if (!ran) core::ConsoleLog(QStringLiteral("ToolsManager: cannot start ") + command.program, 1);
    }
  }
  // The refresh does not depend on the start, so a tool with no operation or program can still ask
  // for it.
  if (tool.refresh && refreshSession) refreshSession();
}

}  // namespace velmora::desk
