#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT (a session logout, a kill from a terminal) end the
// program through its normal closing path: every window is asked to close,
// as if the user had closed it, so the main window runs its cleanup (and a
// pending input is asked about). The database layer hands the signal over
// through a pipe (db::routeTerminationSignals) instead of shutting the
// engine down under the running program.
namespace velmora::core {

class TerminationWatch : public QObject {
  Q_OBJECT

 public:
  explicit TerminationWatch(QObject* parent = nullptr);
  ~TerminationWatch() override;

  // Tests only: the end of the pipe a signal writes to.
  int notifyDescriptorForTesting() const { return fds_[1]; }

 private:
  void signalArrived();

  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmora::core
