#include "testsupport/window_manager_display.h"

#include "testsupport/test_environment.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::testing {

namespace {

constexpr int kFirstDisplay = 20;
constexpr int kLastDisplay = 99;
constexpr int kStartTimeoutMs = 20000;

WindowManagerProblem& currentProblem() {
  static WindowManagerProblem problem;
  return problem;
}

// Held while a display number is chosen and its server starts.
class DisplayChoiceLock {
 public:
  DisplayChoiceLock() : fd_(::open("/tmp/velmora-test-displays.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DisplayChoiceLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  DisplayChoiceLock(const DisplayChoiceLock&) = delete;
  DisplayChoiceLock& operator=(const DisplayChoiceLock&) = delete;

 private:
  int fd_;
};

// Starts a program with its output in a log file and, when keepOpen is not
// -1, that descriptor left open for it. The program ends with this process
// even when the test crashes.
pid_t spawn(const QString& program, const QStringList& arguments, const QString& logFile, int keepOpen) {
  QByteArrayList argv8{QFile::encodeName(program)};
  for (const QString& argument : arguments) argv8 << argument.toLocal8Bit();
  std::vector<char*> argv;
  for (QByteArray& a : argv8) argv.push_back(a.data());
  argv.push_back(nullptr);
  const QByteArray log = QFile::encodeName(logFile);

  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
  }
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepOpen) ::close(fd);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

// Xvfb writes the display number and a line break to the descriptor of
// -displayfd once it serves; it ends at once when the display is taken.
// The whole line is read: Xvfb ends when it cannot write the line break.
// (It would write again when it resets after its last client left:
// -noreset.)
bool serverAnswers(int readEnd) {
  QByteArray line;
  while (!line.endsWith('\n')) {
    pollfd wait{readEnd, POLLIN, 0};
    if (::poll(&wait, 1, kStartTimeoutMs) <= 0) return false;
    char part[16];
    const ssize_t got = ::read(readEnd, part, sizeof part);
    if (got <= 0) return false;
    line.append(part, got);
  }
  return line.size() > 1 && line[0] >= '0' && line[0] <= '9';
}

// openbox runs its startup command once it manages the screen.
// A program that ends meanwhile is reaped (pid -1).
bool appearsWhileRunning(const QString& file, pid_t& program) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (QFile::exists(file)) return true;
    if (::waitpid(program, nullptr, WNOHANG) == program) {
      program = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

std::unique_ptr<WindowManagerDisplay> WindowManagerDisplay::start(QSize screen, WindowManagerProblem& problem) {
  const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (server.isEmpty() || manager.isEmpty()) {
    problem = {true, QStringLiteral("Xvfb und openbox sind nicht installiert (Pakete xvfb und openbox)")};
    return nullptr;
  }
  std::unique_ptr<WindowManagerDisplay> display(new WindowManagerDisplay);
  const QString logFile = QDir(tempDir()).filePath(QStringLiteral("window-manager-display.log"));
  const QString screenSpec = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
  {
    // Test processes running side by side take their display numbers one
    // after the other: two servers started for one number at once can
    // leave neither usable.
    const DisplayChoiceLock choosing;
    for (int number = kFirstDisplay; number <= kLastDisplay && display->number_ < 0; ++number) {
      if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
          QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        continue;
      int ready[2];
      if (::pipe(ready) != 0) break;
      display->server_ = spawn(server,
                               {QStringLiteral(":%1").arg(number), QStringLiteral("-displayfd"),
                                QString::number(ready[1]), QStringLiteral("-screen"), QStringLiteral("0"), screenSpec,
                                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")},
                               logFile, ready[1]);
      ::close(ready[1]);
      if (serverAnswers(ready[0]))
        display->number_ = number;
      else
        stop(display->server_);
      ::close(ready[0]);
    }
  }
  if (display->number_ < 0) {
    problem = {false, QStringLiteral("Xvfb startet nicht: ") + QString::fromLocal8Bit(readFile(logFile))};
    return nullptr;
  }

  ::setenv("DISPLAY", display->name().toLocal8Bit().constData(), 1);
  const QString readyFile = QDir(tempDir()).filePath(QStringLiteral("window-manager-ready"));
  const QStringList managerArguments{QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                     QStringLiteral("touch '%1'").arg(readyFile)};
  display->windowManager_ = spawn(manager, managerArguments, logFile, -1);
  if (!appearsWhileRunning(readyFile, display->windowManager_)) {
    problem = {false, QStringLiteral("openbox startet nicht auf ") + display->name() + QStringLiteral(": ") +
                          QString::fromLocal8Bit(readFile(logFile))};
    return nullptr;
  }
  return display;
}

WindowManagerDisplay::~WindowManagerDisplay() {
  stop(windowManager_);
  stop(server_);
}

const WindowManagerProblem& windowManagerProblem() { return currentProblem(); }
void setWindowManagerProblem(WindowManagerProblem problem) { currentProblem() = std::move(problem); }

}  // namespace velmora::testing
