/*
 * Opens the industries form from a main window command and wires it to that window. The command is
 * registered without a session and looks for one each time it is triggered.
 */
#include "desk/industries/industries_module.h"

#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "desk/addresscard/address_card.h"
#include "desk/industries/frm_branche.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"

#include <QAction>
#include <QPointer>

namespace velmora::desk {

void ShowIndustries(database::TSYSTEMDATA& session, Tfrm_kdr1& window) {
  Tfrm_branche form(session, &window);
  // Becomes null if the window is destroyed, which the callback checks before searching it for the
  // card.
  QPointer<Tfrm_kdr1> shown(&window);
  form.industriesChanged = [shown] {
    if (!shown) return;
    if (auto* card = shown->findChild<TAddressCard*>()) card->RefreshLookupLists();
  };
  // A missing or disabled command leaves the callback empty, and the form's import button then
  // stays disabled.
  if (QAction* import = window.action(QStringLiteral("StandardBranchenschlsselimportieren1"));
      import && import->isEnabled())
    form.importStandardIndustries = [import] { import->trigger(); };
  // The constructor set the button states before the import callback was assigned, so they are
  // computed again.
  form.ds_brancheDataChange();
  form.exec();
}

void registerIndustriesModule() {
  registerMainWindowCommand(
      QStringLiteral("Branchenbearbeiten1"),
      [](Tfrm_kdr1& window) {
        database::TSYSTEMDATA* session = database::SYSTEMDATA();
        // Without a session the command only logs and opens nothing, although it is always
        // enabled.
        if (session == nullptr) {
          core::ConsoleLog(QStringLiteral("ShowIndustries: ohne Sitzung keine Branchen."), 1);
          return;
        }
        ShowIndustries(*session, window);
      },
      CommandEnabling::Always);
}

}  // namespace velmora::desk
