#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <sys/types.h>

// A private X display with a real window manager, for tests of what only a
// window manager shows: the frame around a top-level window, where it puts
// it, maximising. The display is an Xvfb server on the first free display
// number from :20 up, managed by openbox; both are started by the test
// process and ended with it.
namespace velmora::testing {

class WindowManagerDisplay {
 public:
  // Starts Xvfb with one screen of the given size and openbox on it, and
  // waits until both serve. nullptr when one of the programs is missing or
  // does not start; whyNot then says what is missing.
  static std::unique_ptr<WindowManagerDisplay> start(QSize screen, QString& whyNot);

  ~WindowManagerDisplay();
  WindowManagerDisplay(const WindowManagerDisplay&) = delete;
  WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

  QString name() const { return QStringLiteral(":%1").arg(number_); }

 private:
  WindowManagerDisplay() = default;

  int number_ = -1;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
};

// Why the window-manager tests of this process cannot run (empty when they
// can): the test main sets it, the tests skip with it.
QString windowManagerUnavailable();
void setWindowManagerUnavailable(const QString& reason);

}  // namespace velmora::testing
