/*
 * Registers three main window commands: two names share one handler that records a complaint for
 * the current address, the third opens the reasons editor.
 */
#include "contacts/complaints/complaints_module.h"

#include "contacts/complaints/contact_complaints.h"
#include "database/datamodule/data_module.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"

namespace velmora::contacts {

void registerComplaintsModule() {
  const auto newComplaint = [](desk::Tfrm_kdr1& window) {
    database::TDATA* data = database::DATA();
    if (!data) return;
    // Built anew at each call, so it takes the session and data module that exist then, not those
    // at registration.
    ComplaintContext context = programComplaintContext(window.session().userRights());
    context.owner = &window;
    NewContactComplaint(context, data->CurrentAdressId());
  };
  desk::registerMainWindowCommand(QStringLiteral("NeueReklamation1"), newComplaint);
  desk::registerMainWindowCommand(QStringLiteral("NeueReklamation2"), newComplaint);
  desk::registerMainWindowCommand(
      QStringLiteral("Reklamationsgrnde1"), [](desk::Tfrm_kdr1&) { ShowComplaintReasons(); },
      desk::CommandEnabling::Always);
}

}  // namespace velmora::contacts
