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

// Why there is no such display: the programs are missing, or they did not
// start (text: what they said).
struct WindowManagerProblem {
  bool missing = false;
  QString text;
};

class WindowManagerDisplay {
 public:
  // Starts Xvfb with one screen of the given size and openbox on it, and
  // waits until both serve; nullptr (and the problem) when they do not.
  static std::unique_ptr<WindowManagerDisplay> start(QSize screen, WindowManagerProblem& problem);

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

// What keeps the window-manager tests of this process from running (no text
// when nothing does), set by their main(): they skip when the programs are
// missing and fail when these did not start.
const WindowManagerProblem& windowManagerProblem();
void setWindowManagerProblem(WindowManagerProblem problem);

}  // namespace velmora::testing
