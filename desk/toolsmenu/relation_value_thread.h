#pragma once

#include "database/connections/velm_data_thread.h"
#include "desk/toolsmenu/relation_figures.h"

// The worker that reads the relation figures of one address on a pooled
// connection of its own (StdVelmDataThread). A thread that is terminated
// skips its remaining statements and never reports: its figures, even when
// already on their way to the main thread, are dropped there. Its
// connection goes back to the pool when Execute() returns, terminated or
// not.
namespace velmora::desk {

class CustomRelationValueThread : public database::StdVelmDataThread {
  Q_OBJECT

 public:
  CustomRelationValueThread(int adressId, QObject* parent = nullptr,
                            db::ConnectionPool& pool = db::ConnectionPool::instance());

  int AdressId() const { return adressId_; }

 Q_SIGNALS:
  // On the main thread, only while the thread was not terminated.
  void FiguresRead(const velmora::desk::RelationFigures& figures);

 protected:
  void Execute(database::StdVelmDataBase& data) override;

 private:
  const int adressId_;
};

}  // namespace velmora::desk
