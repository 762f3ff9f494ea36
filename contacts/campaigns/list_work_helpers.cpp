/*
 * Runs a list worker thread from the main thread as if it were a plain call: each entry point
 * configures a worker on its stack, and a shared helper starts it, spins a local event loop and
 * returns the result.
 */
#include "contacts/campaigns/list_work_helpers.h"

#include "contacts/campaigns/list_manipulator.h"
#include "platform/ui/message_service.h"

#include <QEventLoop>

namespace velmora::contacts {

namespace {

// Starts the worker and runs the event loop until it finished (so its
// progress calls and the end arrive on this, the main, thread).
ListWorkResult runToEnd(TListManipulator& worker) {
  QEventLoop loop;
  QString connectFailure;
  QObject::connect(&worker, &database::StdVelmDataThread::Failed, &loop,
                   [&connectFailure](const QString& message) { connectFailure = message; });
  QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker.start();
  loop.exec();
  // QThread emits finished while the thread is still winding down, and destroying a running
  // QThread aborts the program, so the thread must have ended before the caller's worker leaves
  // scope.
  worker.wait();
  ListWorkResult result = worker.result();
  // The worker's own error wins; the message from Failed only fills an empty one, so that
  // succeeded() turns false.
  if (result.error.isEmpty()) result.error = connectFailure;
  return result;
}

}  // namespace

ListWorkResult RemovePhoneCampaign(int AktionId, const std::vector<int>& addressKeys, ProgressCallback progress) {
  TDeleteTelefonaktion worker;
  worker.setAktionId(AktionId);
  worker.setAddressKeys(addressKeys);
  worker.setProgress(std::move(progress));
  return runToEnd(worker);
}

ListWorkResult DeleteListAddresses(const std::vector<int>& addressKeys, ProgressCallback progress) {
  TDeleteAdresses worker;
  worker.setAddressKeys(addressKeys);
  // Without rows there is no question, and the default result counts as succeeded, not as
  // declined.
  if (worker.GetRecordCount() == 0) return {};
  const QString question = QStringLiteral(
                               "Sollen die %1 Adressen der Liste wirklich endgültig gelöscht werden?\n\n"
                               "Das Löschen kann nicht rückgängig gemacht werden.")
                               .arg(worker.GetRecordCount());
  if (!ui::confirm(question)) {
    ListWorkResult declined;
    declined.declined = true;
    return declined;
  }
  worker.setProgress(std::move(progress));
  return runToEnd(worker);
}

}  // namespace velmora::contacts
