#include "platform/ui/termination.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <atomic>

namespace velmora::ui {

namespace {
std::atomic<bool> requested{false};
}

void requestTermination() { requested = true; }

bool terminationRequested() { return requested || QCoreApplication::closingDown(); }

void closeVisibleWindows() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.append(w);
  for (const QPointer<QWidget>& w : windows)
    if (w && w->isVisible()) w->close();
}

void resetTerminationForTesting() { requested = false; }

}  // namespace velmora::ui
