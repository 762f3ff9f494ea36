#include "core/startup/termination_watch.h"

#include "core/log/velmconsole.h"
#include "platform/db/termination_signals.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

namespace velmora::core {

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
  if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
    ConsoleLog(QStringLiteral("TerminationWatch: keine Pipe für Signale"), 1);
    fds_[0] = fds_[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatch::signalArrived);
  db::routeTerminationSignals(fds_[1]);
}

TerminationWatch::~TerminationWatch() {
  if (fds_[1] < 0) return;
  db::routeTerminationSignals(-1);
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void TerminationWatch::signalArrived() {
  char bytes[16];
  while (::read(fds_[0], bytes, sizeof bytes) > 0) {
  }
  ConsoleLog(QStringLiteral("Das Betriebssystem verlangt das Programmende; die Fenster werden geschlossen."), 1);
  // Every window is asked, also after one refused: QApplication::closeAllWindows
  // stops at the first refusal, and the order of the windows is not fixed.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.append(w);
  for (const QPointer<QWidget>& w : windows)
    if (w && w->isVisible()) w->close();
}

}  // namespace velmora::core
