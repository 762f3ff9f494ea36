#include "desk/helpers/list_dialogs.h"

#include "database/session/system_data.h"
#include "database/strings/lookup_lists.h"
#include "desk/dialogs/qd_info.h"
#include "desk/dialogs/qd_kdrlist_info.h"
#include "desk/dialogs/qt_kdrlist_save.h"
#include "platform/ui/wait_cursor.h"

#include <QLineEdit>

namespace velmora::desk {

bool AskAddressListName(QString& Name, int& WorkerId, const database::InfList& workers) {
  Tqt_kdrlist_save dialog;
  dialog.fillWorkers(workers, WorkerId);
  dialog.kl_name->setText(Name);
  if (dialog.exec() != QDialog::Accepted) return false;
  Name = dialog.kl_name->text();
  WorkerId = dialog.selectedWorkerId();
  return true;
}

bool AskAddressListName(QString& Name, int& WorkerId) {
  database::InfList workers;
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session && session->IBOSysTransaction()) workers = database::GetWorkerList(*session->IBOSysTransaction());
  return AskAddressListName(Name, WorkerId, workers);
}

void ShowAddressListInfo(const ListChannelStatistics& statistics, int addressCount) {
  Tqd_kdrlist_info dialog;
  {
    ui::WaitCursor wait;
    dialog.showStatistics(statistics, addressCount);
  }
  dialog.exec();
}

void ShowAbout() {
  Tqd_info dialog;
  dialog.exec();
}

}  // namespace velmora::desk
