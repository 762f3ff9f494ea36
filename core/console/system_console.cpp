#include "core/console/system_console.h"

#include "core/console/console_window.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_types.h"
#include "platform/ui/termination.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace velmora::core {

namespace {

std::atomic<bool> exitButtonShown{true};

std::function<void(int)>& processExitHook() {
  static std::function<void(int)> hook;
  return hook;
}

// Ends at once, as the user asked: nothing is left to save, since every log
// line and setting is already on disk when it was written.
void exitProcess(int exitCode) {
  if (processExitHook()) return processExitHook()(exitCode);
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace

bool ShowSystemConsole(const QStringList& lines) {
  if (ui::terminationRequested()) return false;
  Tqd_protocol console;
  console.Memo1->setPlainText(lines.join(u'\n'));
  console.btnexit->setVisible(exitButtonShown);
  console.PageControl1->setCurrentWidget(console.TabSheet1);
  const int result = console.exec();
  if (result == ui::mrRetry) {
    exitProcess(0);
    return false;
  }
  return result == ui::mrOk;
}

void ConsoleError(const QString& text) {
  ConsoleLog(text, 2);
  ShowSystemConsole(ConsoleMessages());
}

void HideConsoleExitButton() { exitButtonShown = false; }

void ShowConsoleExitButton() { exitButtonShown = true; }

void setProcessExitHook(std::function<void(int exitCode)> hook) { processExitHook() = std::move(hook); }

}  // namespace velmora::core
