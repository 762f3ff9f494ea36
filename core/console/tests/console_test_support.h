#pragma once

#include "core/console/console_window.h"

#include <QApplication>
#include <QList>
#include <QTimer>

#include <functional>

namespace velmora::core {

// Runs `act` on the console window once its modal loop runs (a modal window
// can only be driven from inside the loop it runs).
inline void whenConsoleShows(std::function<void(Tqd_protocol&)> act) {
  QTimer::singleShot(0, [act]() {
    if (auto* console = qobject_cast<Tqd_protocol*>(QApplication::activeModalWidget())) act(*console);
  });
}

// The console windows that exist as top-level windows.
inline QList<Tqd_protocol*> openConsoles() {
  QList<Tqd_protocol*> consoles;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* console = qobject_cast<Tqd_protocol*>(w)) consoles << console;
  return consoles;
}

}  // namespace velmora::core
