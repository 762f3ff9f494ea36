/*
 * Connects the main window's command to the modal users form. The command looks up the current
 * session and data module at each call and gives up with a log line if either is null; otherwise
 * ShowUsers blocks until the form closes, and the form's callback refreshes what depends on the
 * users.
 */
#include "desk/users/users_module.h"

#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/rights/common_user_rights.h"
#include "database/session/system_data.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/users/frm_mitarbeiter.h"

#include <QPointer>

namespace velmora::desk {

void ShowUsers(database::TSYSTEMDATA& session, database::TDATA& data, Tfrm_kdr1& window) {
  Tfrm_mitarbeiter form(session, data, &window);
  // Becomes null if the window is destroyed, so the callback does not touch a dead window.
  QPointer<Tfrm_kdr1> shown(&window);
  form.usersChanged = [shown] {
    if (!shown) return;
    core::logFailures("Tfrm_mitarbeiter.FormClose", [&] {
      if (database::TvmCommonUserRights* rights = shown->session().userRights()) rights->Refresh();
    });
    // Outside the logged call above, which covers only the rights.
    if (auto* card = shown->findChild<TAddressCard*>()) card->RefreshLookupLists();
  };
  form.exec();
}

void registerUsersModule() {
  registerMainWindowCommand(
      QStringLiteral("Mitarbeiter1"),
      [](Tfrm_kdr1& window) {
        database::TSYSTEMDATA* session = database::SYSTEMDATA();
        database::TDATA* data = database::DATA();
        if (session == nullptr || data == nullptr) {
          core::ConsoleLog(QStringLiteral("ShowUsers: ohne Sitzung keine Benutzer."), 1);
          return;
        }
        ShowUsers(*session, *data, window);
      },
      CommandEnabling::Always);
}

}  // namespace velmora::desk
