#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives a modal window from a test: as soon as a modal window of the type
// is open, the action runs with it (to look at it and to close it).
namespace velmora::core::testing {

template <typename Window>
void whenModal(std::function<void(Window&)> action) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action(*window);
  });
  timer->start();
}

}  // namespace velmora::core::testing
