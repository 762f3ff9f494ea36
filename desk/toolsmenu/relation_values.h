#pragma once

#include "desk/toolsmenu/relation_figures.h"
#include "desk/toolsmenu/relation_value_thread.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <functional>

namespace velmora::db {
class ConnectionPool;
}

// The main window's relation figures: at each tick of the card's relation
// timer the figures of the address then shown are read on a worker
// (CustomRelationValueThread) and shown in the gauge "Beziehungsgrad" and
// the information frame.
//
// At most one worker is current: a tick terminates the one before, and
// only figures of the current worker are shown (each worker has its
// generation; a result of an older one is dropped even when it already
// arrived in the queue), so quick moves over the addresses leave the last
// address's figures. Every worker counts as running from its start to its
// end (workerStarted, workerEnded), so that closing the window waits for
// it.
namespace velmora::desk {

class Tdf_frameinfo;

class TRelationValues : public QObject {
  Q_OBJECT

 public:
  explicit TRelationValues(QObject* parent, db::ConnectionPool& pool);
  ~TRelationValues() override;

  std::function<int()> currentAdressId;
  std::function<bool()> showXtraInfo;  // the option ShowXtraInfo
  std::function<QString()> currency;   // the option Money
  std::function<void()> workerStarted;
  std::function<void()> workerEnded;
  QPointer<QProgressBar> gauge;               // sofortinfo
  std::function<Tdf_frameinfo*()> infoFrame;  // may answer null
  // Makes the (not yet started) worker of an address, a child of this
  // object; a CustomRelationValueThread on the pool by default.
  std::function<CustomRelationValueThread*(int adressId)> newThread;

  // The tick of the relation timer.
  void RelationTimerTick();
  void ShowFigures(const RelationFigures& figures);
  // The five fields of the information frame emptied.
  void ClearFigures();

  CustomRelationValueThread* currentThread() const { return current_.data(); }

 private:
  db::ConnectionPool& pool_;
  QPointer<CustomRelationValueThread> current_;
  quint64 generation_ = 0;
};

}  // namespace velmora::desk
