/*
 * Reads an address's figures on a worker thread and emits them on the main thread; termination is
 * checked before the hand-over and again there, since it may come in between.
 */
#include "desk/toolsmenu/relation_value_thread.h"

#include "platform/db/transaction.h"

namespace velmora::desk {

CustomRelationValueThread::CustomRelationValueThread(int adressId, QObject* parent, db::ConnectionPool& pool)
    : StdVelmDataThread(parent, pool), adressId_(adressId) {}

void CustomRelationValueThread::Execute(database::StdVelmDataBase& data) {
  const RelationFigures figures = readRelationFigures(*data.Transaction, adressId_, [this] { return Terminated(); });
  if (Terminated()) return;
  runOnMainThread([this, figures] {
    if (!Terminated()) Q_EMIT FiguresRead(figures);
  });
}

}  // namespace velmora::desk
